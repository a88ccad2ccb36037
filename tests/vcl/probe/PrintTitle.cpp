// A helper program of the title tests: prints the application's title, which the application
// takes from the name of its own executable file.

#include "vcl/Forms.h"

#include <cstdio>

int main() {
    std::printf("title=[%s]\n", Application->Title().c_str());
    return 0;
}
