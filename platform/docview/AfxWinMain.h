// The framework's entry point: runs the registered application and returns the exit code.
#pragma once

int AfxWinMain(int argc, char* argv[]);
