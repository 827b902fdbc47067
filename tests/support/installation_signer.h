#pragma once
// Installation-data writer for tests, tools/sign-caps and the demo installation: the JSON text of
// "caps.jz", its gzip stream and the RSASSA-PKCS1-v1_5 SHA-256 signature ("caps.sign") made with the
// private key that the build generated (<build folder>/caps-key/private.pem). Errors throw
// std::runtime_error.

#include <string>
#include <vector>

#include <wx/string.h>

namespace installation_signer {

using Bytes = std::vector<unsigned char>;

// {"version":...,"brand":...} written with RapidJSON (strings escaped, UTF-8).
std::string CapsJson(const wxString& version, const wxString& brand);

// One gzip stream of `data`.
Bytes Gzip(const std::string& data);

// The signature of the SHA-256 digest of `data` with the RSA private key in the PEM file `keyPath`.
Bytes Sign(const Bytes& data, const std::string& keyPath);

// Writes `capsJz` as "caps.jz" and its signature as "caps.sign" into `folder`.
void WriteSignedCaps(const std::string& folder, const Bytes& capsJz, const std::string& keyPath);

// Writes a file whole.
void WriteBytes(const std::string& path, const Bytes& bytes);

}  // namespace installation_signer
