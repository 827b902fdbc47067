#pragma once
// Where the program finds its installation folder (the folder of its installation data,
// configuration, log and cache, which start-up makes the current folder), and how an installed
// program makes a folder of its user's ready. Installed means started from its package: the package's
// shared files lie in <executable's folder>/../share/varnex-archiwum, with "installation/" (the files
// every installation folder has beside the program: "art/", "luximr.xml") and "demo/" (a demo
// installation signed with the key of the same build: "caps.jz", "caps.sign", "medium-keys.pem" and
// its medium "medium/"). The package's own folders are only ever read.

#include <wx/arrstr.h>
#include <wx/string.h>

// The package's folder of shared files beside the executable at `executablePath`, when it exists;
// empty when the program runs from its build folder.
wxString PackageDataFolder(const wxString& executablePath);

// The user's own installation folder: "varnex-archiwum" in $XDG_DATA_HOME, or in ~/.local/share when
// that is unset or not an absolute path.
wxString UserInstallationFolder();

// True when `folder` holds installation data: "caps.jz" or "caps.sign".
bool HasInstallationData(const wxString& folder);

// The installation folder: `requested` (the command line's) when given; else `current` when it holds
// installation data, as a folder set up by hand is used; else, for an installed program (non-empty
// `packageData`), `userFolder`; else `current`. A folder inside the package's own never becomes the
// installation folder: `userFolder` takes its place.
wxString ChooseInstallationFolder(const wxString& requested, const wxString& current, const wxString& packageData,
                                  const wxString& userFolder);

// The installation files that `folder` lacks, of "caps.jz", "caps.sign" and "medium-keys.pem".
wxArrayString MissingInstallationFiles(const wxString& folder);

// Creates `folder` with its "cache" folder when missing and copies into it what it lacks of the
// package's "installation/" files. Nothing it holds is replaced. False when something could not be
// made or copied.
bool PrepareInstallationFolder(const wxString& folder, const wxString& packageData);

// Copies the package's demo installation into `folder`, which PrepareInstallationFolder made ready.
// Nothing it holds is replaced. False when something could not be copied.
bool CopyDemoInstallation(const wxString& folder, const wxString& packageData);

// The demo installation's medium folder inside the installation folder `folder`.
wxString DemoMediumFolder(const wxString& folder);

// True when the package ships a demo installation.
bool PackageHasDemo(const wxString& packageData);
