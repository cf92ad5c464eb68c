/*
 * Reads, restores and overwrites the selection of an editable page by running scripts in its
 * frame. A capture walks the body and answers through the bridge's two setSelection slots, which
 * fill the record that m_target points to during the run. The record can then be turned back into
 * a selection, either by character offsets or by node numbers. The scripts pass over formulas
 * (MATH elements and MathJax output) when counting text, so the skipping rules in them have to
 * stay in step, or offsets taken by one land elsewhere in another.
 */
#include "common/webviews/htmleditjavascriptobject.h"

#include <QVariant>
#include <QWebFrame>

namespace zt {

namespace {

// Walks the body in document order and reports the selection through theobj.
const char *const htmleditbridgeCapture =
    R"JS(var r=window.getSelection().getRangeAt(0);
var s=-1;
var a;
var sl=0;
var e=-1;
var b;
var n=0;
var p=0;
var m=0;
var q=0;
var u=0;
var v=0;
var o=0;
var m1=0;
var z=0;
var tt="";
var ee=false;
function f(x){ if(r.startContainer==x) {  s=n;  a=p;  if(z) {   if(z<0) { o=0x10; m1=m; } else if(1==z) { o=1; m1=q=m; } else { o=4; q=-1; }  } } if(r.endContainer==x) {  e=n;  b=p;  if(z>0) {   if(1==z) o|=2; else o=4;   ee=true;  } } var c=x.childNodes; var k=0; if(z>0) {  if(!ee) {   for(; k<c.length; k++) f(c[k]);  } } else {  var w=true;  for(; k<c.length; k++) {   var d=c[k];   if("#text"==d.nodeName) {    tt+=d.data;    if(!ee) {     if((0==k)||("#text"!=c[k-1].nodeName)) { n++; p=0; }     var l=d.data.length;     if(r.startContainer==d) {      var so=r.startOffset;      s=n;      a=p+so;      sl=l;      u+=so;      v=-so;      if(z<0&&!so) { o=0x10; m1=m; }     }     if(s<0) {      u+=l;      if(l) z=0;     } else if(r.endContainer==d) {      var eo=r.endOffset;      e=n;      b=p+eo;      v+=eo;      if(eo<l) ee=true;     } else if(l) {      if(e<0) v+=l; else ee=true;     }     p+=l;    }   } else {    if("DIV"==d.nodeName) {     if(d.id && d.id.substr(0,8)=='MathJax_') {      z=2;     } else {      var t=d.children;      for(var i=0; i<t.length; i++) if(("DIV"==t[i].nodeName) && t[i].id && t[i].id.substr(0,8)=='MathJax_') {       z=2;       break;      }     }    }    if(2!=z) {     var ex=false;     if("MATH"==d.nodeName.toUpperCase()) {      z=1;      if(!ee) {       if(e>=0) { o|=0x20; ee=true; } else m++;      }     } else if("SPAN"==d.nodeName) {      var y=d.getAttribute('class');      if(y && y.substr(0,7)=='MathJax') {       if(d.lastChild) {        z=1;        if(!ee) {         if(e>=0) { o|=0x20; ee=true; } else if(w) { m++; w=false; }        }       } else {        ex=true;       }      }     } else if("SCRIPT"==d.nodeName && d.type=='math/mml' && d.id && d.id.substr(0,16)=='MathJax-Element-') {      z=1;      if(!ee) {       if(e>=0) { o|=0x20; ee=true; } else if(w) m++; else w=true;      }     }     if(!ee) {      if(1==z) {       if(s>=0&&!q) q=m;      } else if(!ex) {       n++;       p=0;      }     }    }    f(d);    if(z) z=(2==z)?0:-1;   }  } }}
f(document.body);theobj.setSelection1(u,v,tt,s,a,sl,e,b);theobj.setSelection2((q&&q!=m?-1:q),o,m1,m+1);)JS";

// Places the caret at the offset given for %1.
const char *const htmleditbridgeCaret =
    R"JS(var o=%1;
var n;
function f(x){ if("MATH"==x.nodeName.toUpperCase()) return false; if("SCRIPT"==x.nodeName) return false; if("SPAN"==x.nodeName) {  var y=x.getAttribute('class');  if(y && y.substr(0,7)=='MathJax') return false; } else if("DIV"==x.nodeName) {  if(x.id && x.id.substr(0,8)=='MathJax_') return false;  var y=x.children;  for(var i=0; i<y.length; i++) {   if(("DIV"==y[i].nodeName) && y[i].id && y[i].id.substr(0,8)=='MathJax_') return false;  } } if("#text"==x.nodeName) {  if(o<=x.data.length) { n=x; return true; } o-=x.data.length; } var c=x.childNodes; var t=c.length; for(var k=0; k<t; k++) if(f(c[k])) return true; return false;}
if(!f(document.body)) { n=null; var a=document.getElementsByTagName('*'); for(var i=0; i<a.length; i++) if(a[i].nodeName.toUpperCase()=='BR') { n=a[i]; break; } o=0;}if(n) { var range=document.createRange(); range.setStart(n,o); range.setEnd(n,o); var selection=window.getSelection(); selection.removeAllRanges(); selection.addRange(range);})JS";

// Finds the nodes of the start (%1) and the end (%1 + %2) of a character range.
const char *const htmleditbridgeRangeSearch =
    R"JS(var n1=null;
var n2=null;
var o1=%1;
var o2=%2;
function f(x){ if("MATH"==x.nodeName.toUpperCase()) return false; if("SCRIPT"==x.nodeName) return false; if("SPAN"==x.nodeName) {  var y=x.getAttribute('class');  if(y && y.substr(0,7)=='MathJax') return false; } else if("DIV"==x.nodeName) {  if(x.id && x.id.substr(0,8)=='MathJax_') return false;  var y=x.children;  for(var i=0; i<y.length; i++) {   if(("DIV"==y[i].nodeName) && y[i].id && y[i].id.substr(0,8)=='MathJax_') return false;  } } if("#text"==x.nodeName) {  if(null==n1)  {   if(o1<x.data.length) { n1=x; o2+=o1; if(o2<=x.data.length) { n2=x; return true; } o2-=x.data.length; } else o1-=x.data.length;  }  else  {   if(o2<=x.data.length) { n2=x; return true; } o2-=x.data.length;  } } var c=x.childNodes; var t=c.length; for(var k=0; k<t; k++) if(f(c[k])) return true; return false;}
f(document.body);var range=document.createRange();)JS";

// The end of the node-numbering walk; %1 and %2 are the two offsets.
const char *const htmleditbridgeNodesTail =
    R"JS(==n) { e=x; return true; } n++; var c=x.childNodes; var t=c.length; for(var k=0; k<t; k++) if(f(c[k])) return true; return false;}
f(document.body);var range=document.createRange();range.setStart(s,%1);range.setEnd(e,%2);var selection=window.getSelection();selection.removeAllRanges();selection.addRange(range);)JS";

// Overwrites text from replaceTextS on with the bridge string.
const char *const htmleditbridgeReplace =
    R"JS(var replaceTextT=theobj.getStringVariable();
function replaceText(c){ c=c.childNodes; for(var k=0; k<c.length; k++) {  var d=c[k];  if("#text"==d.nodeName) {   var l=replaceTextS-d.data.length;   if(l>=0) replaceTextS=l; else {    if(replaceTextT.length<=(l=-l)) {     d.data=d.data.substr(0,replaceTextS)+replaceTextT+d.data.substr(replaceTextS+replaceTextT.length);     return true;    }    d.data=d.data.substr(0,replaceTextS)+replaceTextT.substr(0,l);    replaceTextS=0;    replaceTextT=replaceTextT.substr(l);   }  } else {   if("DIV"==d.nodeName) {    if(d.id && d.id.substr(0,8)=='MathJax_') continue;    var z=0;    var t=d.children;    for(var i=0; i<t.length; i++) if(("DIV"==t[i].nodeName) && t[i].id && t[i].id.substr(0,8)=='MathJax_') {     z=2;     break;    }    if(z) continue;   }   if("MATH"==d.nodeName.toUpperCase()) continue;   if("SPAN"==d.nodeName) {    var y=d.getAttribute('class');    if(y && y.substr(0,7)=='MathJax' && d.lastChild) continue;   } else if("SCRIPT"==d.nodeName && d.type=='math/mml' && d.id && d.id.substr(0,16)=='MathJax-Element-') continue;   if(replaceText(d)) return true;  } } return false;}
replaceText(document.body);)JS";

} // namespace

// The script counts the text before the selection and, from its start on, the text inside it. With
// the text nodes "Hello" and "world" and a selection from offset 2 of the first to offset 3 of the
// second, start is 2 and length is -2 + 5 + 3 = 6. Each ordinary element and each run of
// neighbouring text nodes takes the next number, the body being 0; formulas take none but are
// counted separately. The frame's window must already hold this object as "theobj".
void HtmlEditJavaScriptObject::captureSelection(SelectionRecord &record, QWebFrame *frame)
{
    if (!frame)
        return;
    m_target = &record;
    // Runs to its end before returning, so the slots are called inside this line. Without a
    // selection getRangeAt throws and neither slot is reached.
    frame->evaluateJavaScript(QString::fromUtf8(htmleditbridgeCapture));
    // The record belongs to the caller and may be gone soon after; a later call from the page must
    // not write to it.
    m_target = nullptr;
}

// First half of the script's answer, sent once the whole walk is done. The offsets are relative to
// a run, not to a single text node: if "Hello" and "world" are direct neighbours, offset 3 in the
// second is reported as 5 + 3 = 8.
void HtmlEditJavaScriptObject::setSelection1(int start, int length, QString textAll, int startNode,
                                             int startOffset, int startNodeLength, int endNode, int endOffset)
{
    // A page script may call this at any time; only a capture has a record.
    if (!m_target)
        return;
    m_target->start = start;
    m_target->length = length;
    m_target->textAll = textAll;
    m_target->startNode = startNode;
    m_target->startOffset = startOffset;
    m_target->startNodeLength = startNodeLength;
    m_target->endNode = endNode;
    m_target->endOffset = endOffset;
}

// Second half, sent right after the first. Formulas are numbered from 1. A selection that begins
// in text after formula 1 and spans formula 2 gives mathExpr 2 and mathExprAfter 3; if it spans
// formula 3 as well, mathExpr becomes -1 and mathExprAfter 4. mathExprBefore stays 0 unless the
// start lies in a formula or directly after one.
void HtmlEditJavaScriptObject::setSelection2(int mathExpr, int startsEndsInMathJax, int mathExprBefore,
                                             int mathExprAfter)
{
    if (!m_target)
        return;
    m_target->mathExpr = mathExpr;
    m_target->startsEndsInMathJax = startsEndsInMathJax;
    m_target->mathExprBefore = mathExprBefore;
    m_target->mathExprAfter = mathExprAfter;
}

// Subtracts the length of each text node from the offset until the rest fits. An offset on a
// border stays at the end of the earlier node: with "Hello" and "world", 5 is the end of "Hello"
// and 7 is offset 2 in "world". The offset must be 0 or more, so the -1 of an empty record must
// not get here; the frame must not be null.
void setCaretAtChar(QWebFrame *frame, int offset)
{
    frame->evaluateJavaScript(QString::fromUtf8(htmleditbridgeCaret).arg(offset));
}

void selectCharRange(QWebFrame *frame, const SelectionRecord &record)
{
    // A caret needs its own search: the range search wants a character after the start and would
    // find no node for a caret at the very end of the text.
    if (record.length == 0) {
        setCaretAtChar(frame, record.start);
        return;
    }
    // A start on a border goes to the next node, an end stays in the earlier one. With "Hello" and
    // "world", start 3 and length 4 give offset 3 in the first and 3 + 4 - 5 = 2 in the second. If
    // the start lies beyond the text, setStart throws before the old selection is removed, so that
    // one remains.
    frame->evaluateJavaScript(QString::fromUtf8(htmleditbridgeRangeSearch).arg(record.start).arg(record.length)
                              + QStringLiteral("range.setStart(n1,o1);range.setEnd(n2,o2);"
                                               "var selection=window.getSelection();selection.removeAllRanges();"
                                               "selection.addRange(range);"));
}

// Numbers the nodes again in document order, with the body as 0, and stops at the end node. This
// walk counts every text node by itself while the capture counts neighbouring ones as one run, so
// the numbers fit only where adjacent text nodes are merged, as in a freshly parsed page.
void selectByNodes(QWebFrame *frame, const SelectionRecord &record)
{
    QString script = QStringLiteral(
        "var n=0;var s;var e;function f(x){ if(\"MATH\"==x.nodeName.toUpperCase()) return false; "
        "if(\"SCRIPT\"==x.nodeName) return false; if(\"SPAN\"==x.nodeName) {  var y=x.getAttribute('class');  "
        "if(y && y.substr(0,7)=='MathJax') return false; } else if(\"DIV\"==x.nodeName) {  "
        "if(x.id && x.id.substr(0,8)=='MathJax_') return false;  var y=x.children;  "
        "for(var i=0; i<y.length; i++) {   if((\"DIV\"==y[i].nodeName) && y[i].id && "
        "y[i].id.substr(0,8)=='MathJax_') return false;  } } if(");
    // Completes the test in the walk: for nodes 3 and 5 it reads "if(3==n) s=x; if(5==n) { e=x;
    // return true; }". Both tests run on each node, so start and end may be the same one.
    script += QString::number(record.startNode) + QStringLiteral("==n) s=x; if(") + QString::number(record.endNode);
    script += QString::fromUtf8(htmleditbridgeNodesTail).arg(record.startOffset).arg(record.endOffset);
    frame->evaluateJavaScript(script);
}

// Changes only the data of text nodes, so elements and formatting stay, and the text keeps its
// length. With "Hello" and "world", offset 3 and the string "ABCD", the nodes become "HelAB" and
// "CDrld". What is left of the string after the last text node is dropped.
void replaceTextAt(QWebFrame *frame, int offset)
{
    // The offset has to be defined before the script that uses it. The new text is fetched through
    // the bridge instead of being put into the source, so quotes and line breaks in it need no
    // escaping.
    frame->evaluateJavaScript(QStringLiteral("var replaceTextS=%1;\n").arg(offset)
                              + QString::fromUtf8(htmleditbridgeReplace));
}

} // namespace zt
