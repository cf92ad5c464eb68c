#pragma once
// Fixed delete statements of the document store that several callers share. Each
// runs on the connection or query it is given (the open document's connection
// when none is given) and returns whether its last statement ran. None of them
// checks an owner or marks the document changed; their callers do.

#include <QSqlDatabase>

class QSqlQuery;

namespace zt {

// Every stored page preview.
bool deleteAllPagePreviews();
// The previews of one page.
bool deletePagePreviewRows(int pageId, QSqlDatabase *connection = nullptr);
// Takes the album's items out of it (they stay, in no album), then deletes the
// album row; the delete runs only when the first statement ran.
bool deletePhotoAlbumRows(QSqlQuery &query, int albumId);
// Unlinks the items that point at the image map (its id alone or followed by "#"
// and a part), then deletes its row; the delete runs only when the first ran.
bool deleteImageMapRow(QSqlQuery &query, int imageMapId);
bool deleteQuestionRow(int questionId, QSqlQuery &query);
bool deleteAnswerRow(int answerId, QSqlQuery &query);

} // namespace zt
