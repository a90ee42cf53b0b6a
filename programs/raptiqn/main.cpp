// Entry of the raptiqn program. Until its start-up exists the program starts and ends cleanly.
#include <cstdio>

int main()
{
    std::puts("raptiqn: no windows are built yet");
    return 0;
}
