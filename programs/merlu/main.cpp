// Entry of the merlu program. Until its start-up exists the program starts and ends cleanly.
#include <cstdio>

int main()
{
    std::puts("merlu: no windows are built yet");
    return 0;
}
