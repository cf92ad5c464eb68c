#pragma once
// The maker's web pages and publisher settings of zt.ini that several parts of
// the program share.

#include <QList>
#include <QString>
#include <QUrl>

namespace zt {

// zt.ini "textbookSiteHost": the host of the textbook site (title links, the
// registration, password-reset and account pages, the registration form's
// licence and privacy pages); the maker's host when unset.
QString textbookSiteHost();
// "https://" + textbookSiteHost() + path (path begins with "/").
QString textbookSiteUrl(const QString &path);
// The licence agreement and the privacy pages the registration form links.
QString licenceAgreementUrl();
QString privacyInformationUrl();
// zt.ini "documentHost" and "serviceHost": host (and port) of the document
// server and of the web service, both reached over HTTPS; the maker's host
// when unset.
QString documentServerHost();
QString webServiceHost();
// The servers zt.ini names whose pages and files the program's web views
// show: the document server, the web service and the product web site
// (productWebSite), each as an address of scheme, host and port alone.
QList<QUrl> namedServerOrigins();

// zt.ini "selfRegistrationAdmin": the e-mail of the administrator account under
// which self-registered students are created; empty when unset.
QString selfRegistrationAdmin();
// zt.ini "companyName": the publisher's company named in the registration form.
QString publisherCompanyName();

} // namespace zt
