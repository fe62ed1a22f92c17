#pragma once

namespace app {

// The program entry: single instance, application title, main window,
// message loop.
int runProgram(int argc, char** argv);

// What every process showing the program's windows sets up (fonts, locale
// of texts); the tests call it too.
void initialiseApplication();

}  // namespace app
