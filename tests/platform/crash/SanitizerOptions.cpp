// The crashing children must reach the crash handler, not the address sanitizer's own fault handlers.
// The sanitizer asks for these defaults at start-up; builds without it never call this.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0";
}
