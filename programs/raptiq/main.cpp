// Entry of the raptiq program. Until its start-up exists the program starts and ends cleanly.
#include <cstdio>

int main()
{
    std::puts("raptiq: no windows are built yet");
    return 0;
}
