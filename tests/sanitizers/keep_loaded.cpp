// The graphics library loads the graphics driver when a window opens and unloads it when the window closes. What
// the driver's own variables still pointed to then looks leaked to the leak check at exit, and with the driver gone
// the check can name neither its functions nor the library, so no suppression could match. Preloaded, this keeps
// every library loaded to the end, as it would be at a real exit; what is left reachable is then no leak.
extern "C" int dlclose(void* /*handle*/) {
    return 0;
}
