// Writes the hardening corpus the builder makes.
//   dravik_make_corpus regression DIR  one savegame of each kind Load
//                                      refuses, and DIR/expected.txt with
//                                      each file's message ({path} for the
//                                      file's path)
//   dravik_make_corpus seeds DIR       those and every sound shape, as
//                                      seeds for the fuzzer
#include "tests/hardening/CorpusCases.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    using namespace dravik::test;
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode != "regression" && mode != "seeds") {
        std::cerr << "usage: dravik_make_corpus regression|seeds DIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[2];
    std::filesystem::create_directories(dir);
    std::vector<CorpusCase> cases = RefusedCases();
    if (mode == "seeds") {
        for (CorpusCase& shape : SoundShapes()) {
            // The fuzzer works on inputs of a few KiB; larger seeds only slow it.
            if (shape.file.size() <= 16384) {
                cases.push_back(std::move(shape));
            }
        }
    }
    std::ofstream expected;
    if (mode == "regression") {
        expected.open(dir / "expected.txt");
        expected << "# file\tmessage of Load ({path} is the file's path)\n";
    }
    for (const CorpusCase& c : cases) {
        WriteFile((dir / (c.name + ".sav")).string(), c.file);
        if (expected.is_open()) {
            expected << c.name << ".sav\t" << c.message << '\n';
        }
    }
    std::cout << "wrote " << cases.size() << " savegames to " << dir.string() << '\n';
    return expected.is_open() && !expected ? 1 : 0;
}
