// Entry of the zepharon program. Until its start-up exists the program starts and ends cleanly.
#include <cstdio>

int main()
{
    std::puts("zepharon: no windows are built yet");
    return 0;
}
