// ts_catalogue IN.ts OUT.cpp: the English texts of the translation file as
// the C++ table motus2-sim compiles in (driver/text_catalogue.h). Run by the
// build before the driver is compiled; needs no toolkit.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "driver/ts_reader.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: ts_catalogue IN.ts OUT.cpp\n";
        return 2;
    }
    const std::string in = argv[1], out = argv[2];
    std::ifstream file(in, std::ios::binary);
    if (!file) {
        std::cerr << "ts_catalogue: " << in << ": " << std::strerror(errno) << '\n';
        return 1;
    }
    const std::string xml((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    const auto texts = motus::batch::readTs(xml, error);
    if (!error.empty()) {
        std::cerr << "ts_catalogue: " << in << ": " << error << '\n';
        return 1;
    }
    // Written beside and renamed, so that a failed build leaves no half table.
    const std::string part = out + ".part";
    {
        std::ofstream o(part, std::ios::binary | std::ios::trunc);
        o << motus::batch::catalogueSource(texts);
        o.close();
        if (!o) {
            std::cerr << "ts_catalogue: " << part << ": not written\n";
            std::remove(part.c_str());
            return 1;
        }
    }
    if (std::rename(part.c_str(), out.c_str()) != 0) {
        std::cerr << "ts_catalogue: " << out << ": " << std::strerror(errno) << '\n';
        std::remove(part.c_str());
        return 1;
    }
    return 0;
}
