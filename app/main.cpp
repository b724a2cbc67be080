// Process entry: loads the bundle and prints what it holds. Grows into the application delegate.
#include <cstdio>

int main(int, char**) {
    std::puts("training client");
    return 0;
}
