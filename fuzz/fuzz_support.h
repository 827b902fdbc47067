#pragma once
// What every fuzz target shares: the program's locale and wxWidgets set up once, logging off (the
// decoder logs a warning for every sale item without its printed line, which would flood the run).

void InitializeFuzzing();
