// The graphics driver is a library that the graphics library loads and unloads again when the window closes.
// Its allocations that it never frees are reported at exit, when it is gone: the leak checker can then name
// neither its functions nor the library, and no suppression can match them. Preloaded, this keeps every library
// loaded to the end, so that tests/lsan.supp can name the driver.
extern "C" int dlclose(void* /*handle*/) {
    return 0;
}
