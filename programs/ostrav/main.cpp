// Entry of the ostrav program. Until its start-up exists the program starts and ends cleanly.
#include <cstdio>

int main()
{
    std::puts("ostrav: no windows are built yet");
    return 0;
}
