// An engine file that calls the system directly instead of through the platform.
#include <windows.h>

void beep() {
    MessageBeep(0);
}
