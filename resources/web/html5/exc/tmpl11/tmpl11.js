/*
 * The quiz (template 11): plays tmpl11_sample.xml, each question laid out by
 * its own layouts (tmpl_common/quiz.js).
 */
window.ZtQuiz.start(["tmpl11_sample.xml"], false);
