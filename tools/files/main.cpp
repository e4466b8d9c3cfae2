/*
 * Hands the arguments after the program name to FilesTool::run and returns its status as the exit
 * status.
 */
#include "tools/files/FilesTool.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // With argc at 0 the range is empty instead of starting past its end.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return korv::files::FilesTool::run(args, std::cout, std::cerr, korv::FileContext::system());
}
