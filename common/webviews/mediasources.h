#pragma once
// The media library of the process (GStreamer, under the engine's <video> and
// <audio> elements and under the program's own media player) opens the source
// of an address by its scheme, and many of its sources open a connection or a
// device of their own: rtsp and its variants, icy (an HTTP GET), udp, fd, v4l2,
// cdda and whatever a later plug-in brings. They never ask a network access
// manager or the proxy rule, so a page's media element would reach the
// network past both. closeMediaSources() puts a source of the program's in front
// of every such scheme, one that takes the address and refuses to start, so the
// media fails at once and nothing is opened. Left to the library's own sources
// are local files (file), the program's in-memory streams (appsrc), data:
// addresses and http, https and blob, which a page's media element loads
// through the engine's own loader (the page's network access manager) and the
// program's video items stream from the title server.

namespace zt {

// Starts the media library if needed and closes its sources for every scheme
// but those above. Call it before the first media pipeline of the process
// (before the first player is made and before a web page exists, not at
// start-up, which needs no media); a second call does nothing.
// Answers whether the media library is closed (false when it cannot start, in
// which case no media plays either).
bool closeMediaSources();

} // namespace zt
