// Text recognition with Tesseract: one engine per language for the life of
// the program, read from the folder "../tessdata" next to the program folder
// (the working directory).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

struct Pix;

namespace zt {

// Recognises the text of the picture in one uniform block (or as a single
// character) with the language's engine, only the whitelist's characters
// allowed when one is given. True when a text was recognised; the text is
// written only then. A language whose engine cannot start is not tried again,
// except while its data folder is missing and the download offer has not
// failed (see setTessdataMissingHandler).
bool recognizeText(QString &text, const QImage &image, const QByteArray &language,
                   const QByteArray &whitelist = QByteArray(), bool singleCharacter = false);

// A new Leptonica picture holding a copy of the picture's words, unchanged
// (the caller releases it with pixDestroy).
Pix *qImageToPix(const QImage &image);

// Called when a language cannot start because "../tessdata" is missing; it
// offers the download and returns true when the offer did not fail (declined,
// under way or started), so that the language is tried again on the next
// call. Without a handler the language counts as failed.
void setTessdataMissingHandler(std::function<bool()> handler);

} // namespace zt
