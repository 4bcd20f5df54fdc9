/*
 * Starts the program; what runProgram returns becomes the exit code.
 */
#include "app/programbody.h"

int main(int argc, char** argv) { return stelvane::runProgram(argc, argv); }
