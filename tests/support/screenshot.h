#pragma once
// Pictures of the test display for GUI tests: what a user would see at a step, kept as
// <build folder>/screenshots/<name>.png (ImageMagick's import of the root window).

#include <string>

// Lets pending paint events run, then saves the whole display. False when no picture was made.
bool SaveScreenshot(const std::string& name);
