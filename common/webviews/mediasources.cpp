/*
 * Keeps the media library from opening addresses of the listed schemes by registering a source
 * element that accepts such an address and then fails. closeMediaSources() fills the scheme list
 * from a fixed table and from the installed sources, leaves out the kept schemes, and registers
 * the element last, because the list is read at that moment. When a pipeline later needs a source
 * for such an address, the library makes this element, hands it the address through set_uri, and
 * the step from NULL to READY posts an error and fails.
 */
#include "common/webviews/mediasources.h"

#include "common/webviews/gstheaders.h"

#include "config/debuglog.h"

#include <QByteArray>
#include <QList>

#include <mutex>
#include <vector>

namespace zt {

namespace {

// Schemes whose sources the library keeps (see the header).
const char *const mediasourcesKept[] = {"file", "appsrc", "data", "http", "https", "blob"};

// Schemes refused even when no source of this machine's library handles them
// now: a plug-in installed later may bring one.
const char *const mediasourcesKnown[] = {
    "rtsp", "rtspu", "rtspt", "rtsph", "rtsps", "rtspsu", "rtspst", "rtspsh", "rtsp-sdp", "rtmp", "rtmps",
    "rtmpt", "rtmpe", "rtmfp", "mms", "mmsh", "mmst", "mmsu", "icy", "icyx", "srt", "srtp", "rist", "udp",
    "tcp", "sctp", "ftp", "sftp", "smb", "dav", "davs", "webdav", "nfs", "afp", "ssh", "dvb", "dvd", "bluray",
    "cdda", "vcd", "v4l2", "radio", "dv", "hdv", "fd", "pipewire", "pulse", "alsa", "ws", "wss", "resource",
    "pushfile", "multifile", "splitfile", "splitmux", "imagesequence", "appsink", "webrtc", "whip", "whep"};

// The schemes the program's source takes, made once before it is registered
// (the library reads them at registration) and kept for the process.
QList<QByteArray> &mediasourcesSchemes()
{
    static QList<QByteArray> schemes;
    return schemes;
}

// The null-terminated array GStreamer expects. Its pointers lead into the byte arrays of
// mediasourcesSchemes(), so that list has to stay unchanged from the first call on. The closing
// null leaves the table non-empty even without schemes; it is therefore built once, and a scheme
// added later would not appear in it.
const gchar *const *mediasourcesSchemeTable()
{
    static std::vector<const gchar *> table;
    if (table.empty()) {
        for (const QByteArray &s : mediasourcesSchemes())
            table.push_back(s.constData());
        table.push_back(nullptr);
    }
    return table.data();
}

// Case is ignored, so a plug-in that announces HTTP does not get http closed.
bool mediasourcesIsKept(const char *scheme)
{
    for (const char *kept : mediasourcesKept)
        if (g_ascii_strcasecmp(kept, scheme) == 0)
            return true;
    return false;
}

// Kept schemes are dropped here, so neither the fixed table nor the registry can close one. The
// others are stored once and in lower case: rtsp from the table and RTSP from a plug-in make one
// entry.
void mediasourcesAdd(const char *scheme)
{
    if (!scheme || !*scheme || mediasourcesIsKept(scheme))
        return;
    const QByteArray lower = QByteArray(scheme).toLower();
    if (!mediasourcesSchemes().contains(lower))
        mediasourcesSchemes().append(lower);
}

} // namespace

} // namespace zt

// The refusing source: it takes any address of its schemes (so the library
// looks no further) and fails to start with a resource error.
struct ZtRefusedSource {
    // Has to stay the first member, as GObject uses a pointer to this struct as a pointer to its
    // parent.
    GstElement parent;
    // An owned copy, null until an address is set and freed in finalize.
    gchar *uri;
};

struct ZtRefusedSourceClass {
    GstElementClass parent_class;
};

static void zt_refused_source_uri_handler_init(gpointer iface, gpointer data);

// The macro also defines zt_refused_source_parent_class, through which the overrides below reach
// the parent. It names the interface's init function, which is why that one is declared first.
G_DEFINE_TYPE_WITH_CODE(ZtRefusedSource, zt_refused_source, GST_TYPE_ELEMENT,
                        G_IMPLEMENT_INTERFACE(GST_TYPE_URI_HANDLER, zt_refused_source_uri_handler_init))

static GstStaticPadTemplate zt_refused_source_pad =
    GST_STATIC_PAD_TEMPLATE("src", GST_PAD_SRC, GST_PAD_ALWAYS, GST_STATIC_CAPS_ANY);

// Fails at the first step out of NULL, before any data can flow. Every other step goes to the
// parent class, so the element can still be taken down in the usual way.
static GstStateChangeReturn zt_refused_source_change_state(GstElement *element, GstStateChange transition)
{
    if (transition == GST_STATE_CHANGE_NULL_TO_READY) {
        auto *self = reinterpret_cast<ZtRefusedSource *>(element);
        // Logs the text before the first colon: of an rtsp address the log gets just rtsp, without
        // host, path or password.
        zt::debugLog(QStringLiteral("Media: a source outside the program's network managers refused (%1)")
                         .arg(QString::fromUtf8(self->uri ? self->uri : "").section(QLatin1Char(':'), 0, 0)));
        // Goes to the pipeline's bus as a message, so a player learns a reason; the failed state
        // change alone carries none.
        GST_ELEMENT_ERROR(element, RESOURCE, OPEN_READ, ("The address cannot be played."),
                          ("sources of this scheme are closed in this program"));
        return GST_STATE_CHANGE_FAILURE;
    }
    return GST_ELEMENT_CLASS(zt_refused_source_parent_class)->change_state(element, transition);
}

static void zt_refused_source_finalize(GObject *object)
{
    g_free(reinterpret_cast<ZtRefusedSource *>(object)->uri);
    G_OBJECT_CLASS(zt_refused_source_parent_class)->finalize(object);
}

static void zt_refused_source_class_init(ZtRefusedSourceClass *klass)
{
    G_OBJECT_CLASS(klass)->finalize = zt_refused_source_finalize;
    GstElementClass *element = GST_ELEMENT_CLASS(klass);
    element->change_state = zt_refused_source_change_state;
    gst_element_class_add_static_pad_template(element, &zt_refused_source_pad);
    gst_element_class_set_static_metadata(element, "Refused source", "Source", "Refuses the address it is given",
                                          "Quorvane");
}

static void zt_refused_source_init(ZtRefusedSource *self)
{
    self->uri = nullptr;
    gst_element_add_pad(GST_ELEMENT(self), gst_pad_new_from_static_template(&zt_refused_source_pad, "src"));
}

static GstURIType zt_refused_source_uri_type(GType)
{
    return GST_URI_SRC;
}

static const gchar *const *zt_refused_source_protocols(GType)
{
    return zt::mediasourcesSchemeTable();
}

static gchar *zt_refused_source_get_uri(GstURIHandler *handler)
{
    // The caller frees the copy. Before an address is set the result is null, as g_strdup() passes
    // null through.
    return g_strdup(reinterpret_cast<ZtRefusedSource *>(handler)->uri);
}

static gboolean zt_refused_source_set_uri(GstURIHandler *handler, const gchar *uri, GError **)
{
    auto *self = reinterpret_cast<ZtRefusedSource *>(handler);
    g_free(self->uri);
    self->uri = g_strdup(uri);
    // FALSE would send the library on to the source ranked next for the scheme.
    return TRUE;
}

static void zt_refused_source_uri_handler_init(gpointer iface, gpointer)
{
    auto *handler = static_cast<GstURIHandlerInterface *>(iface);
    handler->get_type = zt_refused_source_uri_type;
    handler->get_protocols = zt_refused_source_protocols;
    handler->get_uri = zt_refused_source_get_uri;
    handler->set_uri = zt_refused_source_set_uri;
}

namespace zt {

bool closeMediaSources()
{
    static bool closed = false;
    static std::once_flag once;
    // Runs once even if it fails: closed then stays false for the rest of the process. A thread
    // that calls in the meantime waits for the end of the run and reads the final answer.
    std::call_once(once, [] {
        GError *error = nullptr;
        if (!gst_init_check(nullptr, nullptr, &error)) {
            debugLog(QStringLiteral("Media: the media library cannot start (%1)")
                         .arg(QString::fromUtf8(error ? error->message : "")));
            g_clear_error(&error);
            return;
        }
        for (const char *scheme : mediasourcesKnown)
            mediasourcesAdd(scheme);
        GList *factories = gst_registry_get_feature_list(gst_registry_get(), GST_TYPE_ELEMENT_FACTORY);
        for (GList *f = factories; f; f = f->next) {
            auto *factory = GST_ELEMENT_FACTORY(f->data);
            // Elements that write to an address are passed over, so a scheme that only a sink
            // handles is not added from the registry.
            if (gst_element_factory_get_uri_type(factory) != GST_URI_SRC)
                continue;
            const gchar *const *protocols = gst_element_factory_get_uri_protocols(factory);
            // The array ends with a null and may itself be null.
            for (int i = 0; protocols && protocols[i]; ++i)
                mediasourcesAdd(protocols[i]);
        }
        // The list came with a reference to each factory, and this call gives them back together
        // with the list.
        gst_plugin_feature_list_free(factories);
        // Ranked above every source of the library, so it is tried first.
        closed = gst_element_register(nullptr, "ztrefusedsource", GST_RANK_PRIMARY + 10000,
                                      zt_refused_source_get_type());
        if (!closed)
            debugLog(QStringLiteral("Media: the refusing source could not be registered"));
    });
    return closed;
}

} // namespace zt
