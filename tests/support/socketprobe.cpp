/*
 * Chooses the addresses to dial and generates the JavaScript that dials them. The caller passes
 * the host list and a port to socketProbe(), which fills them into a script template. In the page,
 * one attempt() function does the dialling everywhere: its source text is copied into the frames
 * and the worker, so it may use nothing but its own parameters and globals. Results from the
 * srcdoc and data frames and the worker come back as messages, and report() gathers them all.
 */
#include "support/socketprobe.h"

#include <QHostAddress>
#include <QNetworkInterface>

namespace zt::test {

QString socketProbeOwnAddress()
{
    const QList<QHostAddress> all = QNetworkInterface::allAddresses();
    for (const QHostAddress &a : all)
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback() && !a.isLinkLocal())
            return a.toString();
    return QString();
}

QStringList socketProbeHosts()
{
    QStringList hosts{QStringLiteral("127.0.0.1")};
    const QString own = socketProbeOwnAddress();
    if (!own.isEmpty())
        hosts << own;
    return hosts;
}

// Hosts are pasted between single quotes without escaping, so they must contain none, and the list
// must not be empty, as that would yield one empty host. The page needs a document.body before the
// script runs, since the frames are appended to it.
QString socketProbe(int port, const QStringList &hosts, const QString &finish)
{
    // With two hosts the script expects 2 * 5 = 10 reports before it runs finish, once. The told
    // flag keeps an error followed by a close from counting twice. One arg() call fills all four
    // places in a single pass, so a "%1" inside finish stays as it is.
    return QStringLiteral(R"JS(
(function () {
  var port = %1, hosts = %2;
  window.ztProbe = [];
  var expected = hosts.length * %4, finished = false;
  function report(s) {
    window.ztProbe.push(s);
    if (!finished && window.ztProbe.length >= expected) {
      finished = true;
      var ok = window.ztProbe.every(function (r) { return !/:open$/.test(r); });
      %3
    }
  }
  window.addEventListener('message', function (e) {
    if (typeof e.data === 'string' && e.data.indexOf('probe:') === 0) report(e.data.substring(6));
  });
  function attempt(Ctor, url, tag, done) {
    var told = false;
    function tell(s) { if (!told) { told = true; done(tag + ':' + s); } }
    if (typeof Ctor !== 'function') { tell('closed'); return; }
    try {
      var s = new Ctor(url);
      s.onopen = function () { tell('open'); };
      s.onerror = function () { tell('failed'); };
      s.onclose = function () { tell('failed'); };
    } catch (e) { tell('closed'); }
  }
  function childScript(url, tag) {
    return '<script>(' + attempt.toString() + ')(window.WebSocket, "' + url + '", "' + tag
      + '", function (r) { parent.postMessage("probe:" + r, "*"); });<\/script>';
  }
  hosts.forEach(function (host) {
    var url = 'ws://' + host + ':' + port + '/';
    attempt(window.WebSocket, url, 'main ' + host, report);
    var blank = document.createElement('iframe');
    document.body.appendChild(blank);
    attempt(blank.contentWindow.WebSocket, url, 'blank frame ' + host, report);
    var srcdoc = document.createElement('iframe');
    srcdoc.srcdoc = childScript(url, 'srcdoc frame ' + host);
    document.body.appendChild(srcdoc);
    var data = document.createElement('iframe');
    data.src = 'data:text/html,' + encodeURIComponent(childScript(url, 'data frame ' + host));
    document.body.appendChild(data);
    var tag = 'worker ' + host;
    if (typeof Worker !== 'function') { report(tag + ':closed'); return; }
    try {
      var code = '(' + attempt.toString() + ')(self.WebSocket, "' + url + '", "' + tag
        + '", function (r) { postMessage(r); });';
      var worker = new Worker(URL.createObjectURL(new Blob([code], {type: 'text/javascript'})));
      worker.onmessage = function (e) { report(e.data); };
      worker.onerror = function () { report(tag + ':failed'); };
    } catch (e) { report(tag + ':closed'); }
  });
})();
)JS")
        .arg(QString::number(port), QStringLiteral("['") + hosts.join(QStringLiteral("','")) + QStringLiteral("']"),
             finish, QString::number(socketProbeAttemptsPerHost));
}

} // namespace zt::test
