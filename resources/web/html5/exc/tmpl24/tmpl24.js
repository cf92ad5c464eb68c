/*
 * The new quiz (template 24): plays tmpl24_sample.xml, or tmpl11_sample.xml
 * when the folder has only that, the questions laid out by the workspace's
 * mode (tmpl_common/quiz.js).
 */
window.ZtQuiz.start(["tmpl24_sample.xml", "tmpl11_sample.xml"], true);
