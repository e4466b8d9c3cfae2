/*
 * Catches the stop signals before the tool starts, then passes it the arguments without the
 * program name.
 */
#include "tools/nmea/NmeaTool.h"
#include "tools/nmea/StopRequest.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    korv::nmea::StopRequest::install();
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return korv::nmea::NmeaTool::run(args, std::cout, std::cerr);
}
