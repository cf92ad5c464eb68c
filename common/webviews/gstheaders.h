#pragma once
// GStreamer's interface. GLib's headers use names Qt makes into macros, and the
// unity build may have brought Qt's headers in already.

#pragma push_macro("signals")
#pragma push_macro("slots")
#pragma push_macro("emit")
#undef signals
#undef slots
#undef emit
#include <gst/gst.h>
#pragma pop_macro("emit")
#pragma pop_macro("slots")
#pragma pop_macro("signals")
