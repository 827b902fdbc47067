#pragma once
// Pictures of the test display for GUI tests: what a user would see at a step, kept as
// <build folder>/screenshots/<name>.png (ImageMagick's import of the root window).

#include <string>

// Saves the whole display once the toolkit has drawn every window it shows (waited for up to a minute).
// False when no picture was made or a window was still not drawn.
bool SaveScreenshot(const std::string& name);
