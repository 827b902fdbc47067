// sign-caps: writes the installation data "caps.jz" (the gzip-compressed JSON object with "version" and
// "brand") and its signature "caps.sign" into a folder, signed with the build's private key.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include <wx/init.h>

#include "support/installation_signer.h"
#include "utils/program_locale.h"

namespace {

// The caller returns this 2 from main, so every usage error exits with status 2.
int Usage() {
    std::fprintf(stderr,
                 "usage: sign-caps --key <private.pem> --version <text> --brand <text> [--out <folder>]\n"
                 "Writes caps.jz and caps.sign into the folder (default: the current folder).\n"
                 "The build makes the key pair in <build folder>/caps-key/.\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    SetProgramLocale();
    wxInitializer initializer;
    std::string key, folder = ".";
    wxString version, brand;
    // Version and brand get their own flags, so an empty text still counts as given, while the key
    // is missing when it is empty.
    bool haveVersion = false, haveBrand = false;
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        // Every option takes one value. For "--key k --brand", i is 3 when "--brand" is read, and
        // 4 >= argc (4), so Usage runs.
        if (i + 1 >= argc) return Usage();
        const char* value = argv[++i];
        if (std::strcmp(option, "--key") == 0) {
            key = value;
        } else if (std::strcmp(option, "--version") == 0) {
            version = wxString::FromUTF8(value);
            haveVersion = true;
        } else if (std::strcmp(option, "--brand") == 0) {
            brand = wxString::FromUTF8(value);
            haveBrand = true;
        } else if (std::strcmp(option, "--out") == 0) {
            folder = value;
        } else {
            return Usage();
        }
    }
    if (key.empty() || !haveVersion || !haveBrand) return Usage();
    try {
        namespace is = installation_signer;
        // The JSON is built from version and brand, then compressed, then written with its
        // signature into the folder.
        is::WriteSignedCaps(folder, is::Gzip(is::CapsJson(version, brand)), key);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sign-caps: %s\n", e.what());
        return 1;
    }
    return 0;
}
