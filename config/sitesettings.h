#pragma once
// The maker's web pages and publisher settings of zt.ini that several parts of
// the program share.

#include <QString>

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
// zt.ini "selfRegistrationAdmin": the e-mail of the administrator account under
// which self-registered students are created; empty when unset.
QString selfRegistrationAdmin();
// zt.ini "companyName": the publisher's company named in the registration form.
QString publisherCompanyName();

} // namespace zt
