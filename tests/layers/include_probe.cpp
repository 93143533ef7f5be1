// Compiled with a layer's include folders only: the header named by
// PROBE_HEADER must be out of that layer's reach.
#include PROBE_HEADER
