#include <cstdio>
int main() { std::puts("dealership: not playable yet"); return 2; }
