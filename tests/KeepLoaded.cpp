// Linked into the test programs of a sanitized build: libraries loaded at run time stay loaded to
// the end. The leak check at exit then sees what they still hold as reachable and names them; the
// graphics driver behind the offscreen video (Mesa's) otherwise leaves what it allocated behind
// when it is unloaded, a leak in the system library and none of ours.
extern "C" int dlclose(void*) { return 0; }
