// Entry of the fenwik program. Until its start-up exists the program starts and ends cleanly.
#include <cstdio>

int main()
{
    std::puts("fenwik: no windows are built yet");
    return 0;
}
