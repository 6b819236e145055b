// The main routine of every GUI test on Windows: the layer's windows need
// nothing set up before the tests.

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
