#pragma once
// Data compiled into the program by the build (cmake/VarnexEmbedded.cmake writes the definitions):
// the key that verifies the installation data, the images that are not files beside the program and
// the build date.

#include <cstddef>

// The installation-data verifying key: one gzip stream (header name "public.pem") of an RSA-2048
// public key in PEM SubjectPublicKeyInfo form.
extern const unsigned char kCapsPublicKeyGz[];
extern const std::size_t kCapsPublicKeyGzSize;

// PNG images: the main window's large ("frameicon") and small ("aaaaaaaaa") icon and the about-box logo.
extern const unsigned char kFrameIconPng[];
extern const std::size_t kFrameIconPngSize;
extern const unsigned char kSmallIconPng[];
extern const std::size_t kSmallIconPngSize;
extern const unsigned char kAboutLogoPng[];
extern const std::size_t kAboutLogoPngSize;

// The build date as a C compiler spells __DATE__: "Mmm dd yyyy", English month, day padded with a blank.
extern const char kBuildDateText[];
