// The page scripts of the rich-text editor, run in its editing, scratch,
// sample and preview pages. "%1", "%2" are filled in with QString::arg.
#include "dialogs/htmledit/pagescripts.h"

namespace zt::htmleditscripts {

// Binds each one-letter word to the next by a no-break space; %1 and %2 are
// two markers that do not occur in the page.
const char *const nbspRule =
    R"JS(var r1=/^(\w)(\s+[^@])/g;var r2=/(\s\w)(\s+[^@])/g;var r3=/(@\w)(\s+[^@])/g;var r4=/%2\s+/g;var rA=/@/g;var rB=/\u00a0/g;var rC=/%1/g;function f(x){ var c=x.childNodes; var k=c.length; while((--k)>=0) {  var o=c[k];  f(o);  if("#text"==o.nodeName)  {   o.data=o.data.replace(rA,"%1").replace(rB,"@").replace(r1,"$1"+"%2$2").replace(r2,"$1"+"%2$2").replace(r2,"$1"+"%2$2").replace(r3,"$1"+"%2$2").replace(r4,"\u00a0").replace(rA,"\u00a0").replace(rC,"@");  } }}
f(document.body);)JS";

// Appends the marker %1 to every -webkit-user-select property of the page.
const char *const renameUserSelect =
    R"JS(var r=/(-webkit-user-select)/ig;var x="$1%1";var e=document.getElementsByTagName('*');for(var i=0; i<e.length; i++) { if(e[i].nodeName.toUpperCase()=="STYLE") {  e[i].textContent=e[i].textContent.replace(r,x); } var s=e[i].getAttribute("style"); if(s) {  e[i].setAttribute("style",s.replace(r,x)); }})JS";

// Takes the marker %1 off again.
const char *const restoreUserSelect =
    R"JS(var r=/(-webkit-user-select)%1/ig;var x="$1";var e=document.getElementsByTagName('*');for(var i=0; i<e.length; i++) { if(e[i].nodeName.toUpperCase()=="STYLE") {  e[i].textContent=e[i].textContent.replace(r,x); } var s=e[i].getAttribute("style"); if(s) {  e[i].setAttribute("style",s.replace(r,x)); }})JS";

// Pixel font sizes to points: block A, the size in points, block B.
const char *const pixelSizesA =
    R"JS(var g=false;function f(x){ if("MATH"==x.nodeName.toUpperCase()) return; if("SCRIPT"==x.nodeName) return; if("SPAN"==x.nodeName) {  var y=x.getAttribute('class');  if(y && y.substr(0,7)=='MathJax') return;  if(x.style.fontSize.indexOf('x')>0) {   g=true;   x.style.fontSize=')JS";

// Begins right after the number, so block A with 12 and this block sets a font size of '12pt'. The
// test in block A wants an x after the first character: "16px" and "20px" both become 12pt,
// whereas "x-large" has its x at index 0 and stays. A DIV that has a MathJax_ id, or a direct
// child DIV with one, is left out with its whole subtree. A FONT element loses its size attribute,
// and the walk goes on into its children. The script's value is true if a size was changed or
// removed, otherwise false.
const char *const pixelSizesB =
    R"JS(pt';  } } else if("DIV"==x.nodeName) {  if(x.id && x.id.substr(0,8)=='MathJax_') return;  var y=x.children;  for(var i=0; i<y.length; i++) {   if(("DIV"==y[i].nodeName) && y[i].id && y[i].id.substr(0,8)=='MathJax_') return;  } } else if("FONT"==x.nodeName) {  if(x.hasAttribute('size')) {   g=true;   x.removeAttribute('size');  } } x=x.childNodes; for(var k=0; k<x.length; k++) f(x[k]);}f(document.body);var r;if(g) { r=true;} else { r=false;})JS";

// Wraps every run of non-DIV children of the body into one DIV.
const char *const wrapTopLevel =
    R"JS(var b=null;var e;function f(){ var d=document.createElement('div'); document.body.insertBefore(d,b); while(b!=e) {  var m=b.nextSibling;  d.appendChild(b);  b=m; } d.appendChild(b); b=null;}var n;for(n=document.body.firstChild; n; n=n.nextSibling) { if('DIV'!=n.nodeName) {  e=n;  if(!b) b=n; } else {  if(b) f(); }}if(b) f();)JS";

// Keeps wavy underlines as underlined wavy spans; its value: changed.
const char *const wavyUnderlines =
    R"JS(var chng=false;function u(n){ return 'U'==n.nodeName || (n.style && 'underline'==n.style.textDecoration);}function t(p){ for(var n=p.firstChild; n; n=n.nextSibling) {  if('#text'==n.nodeName) {   if('SPAN'!=p.nodeName) {    chng=true;    var s=document.createElement('span');    do { var x=n.nextSibling; s.appendChild(n); n=x; } while(n);    p.appendChild(s);    t(s);    return;   }   if(!(p.style['-webkit-text-decoration-style']=='wavy')) {    p.style.textDecoration='underline';    p.style['-webkit-text-decoration-style']='wavy';    chng=true;   }  } else t(n); }}function w(p){ for(var n=p.firstChild; n; n=n.nextSibling) if(u(n)) t(n); else w(n);}function f(p){ var n=p.firstChild; while(n) {  if(n.style && 'wavy'==n.style['-webkit-text-decoration-style']) {   var i=u(n);   if(!i) {    for(var z=p; document.body!=z; z=z.parentNode) if(u(z)) { i=true; break; }   }   if(i) t(n); else {    w(n);    chng=true;    if(n.style.length==1 && n.attributes.length==1 && 'SPAN'==n.nodeName) {     while(n.firstChild) p.insertBefore(n.firstChild,n);     var s=n.nextSibling;     p.removeChild(n);     n=s;     continue;    }    n.style['-webkit-text-decoration-style']=null;   }  } else f(n);  n=n.nextSibling; }}f(document.body);chng=chng;)JS";

// Inserts a no-break space at the end of the selection, the caret after it.
const char *const nbspAtCaret =
    R"JS(var s=window.getSelection();var r=s.getRangeAt(0);var n=r.endContainer;var o=r.endOffset;var t;for(;;) { if('DIV'==n.nodeName) {  o=0;  if(!n.firstChild) {   t=document.createTextNode('\u00a0');   n.appendChild(t);   n=t;   break;  }  n=n.firstChild; } if('#text'!=n.nodeName) {  t=n.previousSibling;  if((!t)||'#text'!=t.nodeName) {   t=document.createTextNode('\u00a0');   n.parentNode.insertBefore(t,n);   n=t;   o=0;   break;  }  o=(n=t).data.length; } n.data=n.data.substr(0,o)+'\u00a0'+n.data.substr(o); break;}o++;r=document.createRange();r.setStart(n,o);r.setEnd(n,o);s.removeAllRanges();s.addRange(r);)JS";

// Wraps the selected text in spans of the family in the first bridge string.
const char *const wrapFamily =
    R"JS(var s=window.getSelection();
var r=s.getRangeAt(0);
var e=0;
function f(p){ var n=p.firstChild; while(n) {  if("#text"==n.nodeName) {   if(r.startContainer==n) {    var o=r.startOffset;    e=r.endContainer;    if(r.endOffset<e.data.length) {     var g=document.createTextNode(e.data.substr(0,r.endOffset));     e.data=e.data.substr(r.endOffset);     e.parentNode.insertBefore(g,e);     if(n==e) n=g;     e=g;    }    if(o>0) {     p.insertBefore(document.createTextNode(n.data.substr(0,o)),n);     n.data=n.data.substr(o);    }   }   if(e) {    var z=(n==e);    var x;    while((!z)&&(x=n.nextSibling)&&("#text"==x.nodeName)) {     if(x==e) z=true;     n.data+=x.data;     p.removeChild(x);    }    var a=p;    if(("SPAN"!=p.nodeName)||(p.childNodes.length!=1)) {     a=document.createElement('SPAN');     p.insertBefore(a,n);     a.appendChild(n);     n=a;    }    a.style.fontFamily=theobj.getStringVariable();    if(z) return true;   }  } else {   if(f(n)) return true;  }  n=n.nextSibling; } return false;}
f(document.body);)JS";

// Turns coloured FONT elements of the engine into spans, keeping the selection.
const char *const fontToSpan =
    R"JS(function doOne() { var a=document.getElementsByTagName('*'); var i=a.length; while((--i)>=0) if(a[i].nodeName.toUpperCase()=='FONT') {  var f=a[i];  if(f.attributes.length==2 && f.getAttribute('class')=='Apple-style-span') {   var color=f.getAttribute('color');   if(color) {    var s=document.createElement('span');    s.style.color=color;    var p=f.parentNode;    p.insertBefore(s,f);    while(i=f.firstChild) s.appendChild(i);    p.removeChild(f);    return true;   }  } } return false;}
var selection=window.getSelection();var range=selection.getRangeAt(0);
var sc=range.startContainer;var so=range.startOffset;var ec=range.endContainer;var eo=range.endOffset;while(doOne());range.setStart(sc,so);range.setEnd(ec,eo);selection.removeAllRanges();selection.addRange(range);)JS";

// The link around or touched by the selection; its address to the bridge.
const char *const linkAtSelection =
    R"JS(function f(n) { while(true) { if(!n) return null; if("A"==n.nodeName) return n; n=n.parentNode; } }
var a=f(window.getSelection().getRangeAt(0).commonAncestorContainer);
var r;
var isIn=false;
var u="";
var aS=null;
var aE=null;
function o(x){ if(r.startContainer==x) isIn=true; var b; if(isIn) {  b=f(x);  if(null!=b) {   if(u) {    if(u!=b.href) { u=""; return true; }   } else {    u=b.href;    if(r.startContainer==x) aS=b;   }  } } var c=x.childNodes; var t=c.length; for(var k=0; k<t; k++) if(o(c[k])) return true; if(r.endContainer==x) { aE=b; return true; } return false;}
var selection=window.getSelection();
if(null!=a) {
 var range=document.createRange();
 range.selectNode(a);
 selection.removeAllRanges();
 selection.addRange(range);
 u=a.href;
} else {
 if(0!=selection.rangeCount) {
  r=selection.getRangeAt(0);
  o(document.body);
  if(u&&(aS||aE)) {
   if(aS) {
    var c=aS.childNodes;    for(var i=0; i<c.length; i++) if("#text"==c[i].nodeName) { r.setStart(c[i],0); break; }   }
   if(aE) {
    var c=aE.childNodes;    var i=c.length;    while((--i)>=0) if("#text"==c[i].nodeName) { r.setEnd(c[i],c[i].data.length); break; }   }
   selection.removeAllRanges();   selection.addRange(r);  }
 }
}
theobj.setStringVariable(u);)JS";

// Gives the paragraph of the selection the class and alignment of the bridge strings.
const char *const paragraphStyle =
    R"JS(function f(n){ var l; while(true) {  if(l==n) return null;  if("DIV"==n.nodeName && "BODY"==n.parentNode.nodeName) {   if(n.id && n.id.substr(0,8)=='MathJax_') return null;   var y=n.children;   for(var i=0; i<y.length; i++) {    if(("DIV"==y[i].nodeName) && y[i].id && y[i].id.substr(0,8)=='MathJax_') return null;   }   return n;  }  l=n;  n=n.parentNode; }}function x(n){ var a=n.nodeName.toUpperCase(); if('MATH'==a || 'SCRIPT'==a || 'DIV'==a) return true; if('SPAN'==a) {  var y=n.getAttribute('class');  return y && y.substr(0,7)=='MathJax'; } return false;}var d=f(window.getSelection().getRangeAt(0).commonAncestorContainer);
if(d) { var n=d.firstChild; while(n) {  var s=n.nextSibling;  if(!x(n)) {   var t=n.textContent;   if(t) d.insertBefore(document.createTextNode(t),n);   d.removeChild(n);  }  n=s; } d.setAttribute("class",theobj.getStringVariable()); d.setAttribute("align",theobj.getStringVariable2());})JS";

// Reduces the sample page to the chain of elements at the caret with "Aa".
const char *const reduceSample =
    R"JS(var s=window.getSelection();var r=s.getRangeAt(0);s.removeAllRanges();var n=r.startContainer;if("#text"==n.nodeName) n.nodeValue='Aa'; else n.innerHTML='Aa';var k=0;do { k++; r=n.parentNode; while(n.previousSibling) r.removeChild(n.previousSibling); while(n.nextSibling) r.removeChild(n.nextSibling);} while((n=r)!=document.body);k;)JS";

// The start of the preview script; the sample text follows.
const char *const previewStart =
    R"JS(function getElementsByTagNameCaseInsensitive(nodeName){ var r=[]; var nodeArr=document.getElementsByTagName('*'); var nodeNameUpperCase=nodeName.toUpperCase(); for(var i=0; i<nodeArr.length; i++) if(nodeArr[i].nodeName.toUpperCase()==nodeNameUpperCase) r.push(nodeArr[i]); return r;}document.body.style.marginLeft=document.body.style.marginRight=0;var a=getElementsByTagNameCaseInsensitive('div');var n=a.length;while(--n>=0) a[n].style.textAlign='center';n=document.body;while(n.firstChild&&'#text'!=n.firstChild.nodeName) n=n.firstChild;n.innerHTML=)JS";

// The class of the paragraph holding the selection, to the bridge.
const char *const paragraphClass =
    R"JS(function f(n){ var l; while(true) {  if(l==n) return null;  if("DIV"==n.nodeName && "BODY"==n.parentNode.nodeName) {   if(n.id && n.id.substr(0,8)=='MathJax_') return null;   var y=n.children;   for(var i=0; i<y.length; i++) {    if(("DIV"==y[i].nodeName) && y[i].id && y[i].id.substr(0,8)=='MathJax_') return null;   }   return n;  }  l=n;  n=n.parentNode; }}var d=f(window.getSelection().getRangeAt(0).commonAncestorContainer);var r;if(null!=d){ theobj.setStringVariable(d.getAttribute("class")); r=true;}else{ r=false;})JS";

// The body-style guard: beginning, middles for Backspace, Delete and others, end.
const char *const guardBegin =
    R"JS(function f(n) { for(var l;;) { if(l==n) return null; if("DIV"==n.nodeName) return n; l=n; n=n.parentNode; } }
var r=window.getSelection().getRangeAt(0);
var s=r.startContainer;
var e=r.endContainer;)JS";

// True if Backspace could join two paragraphs. Different containers are decided by comparing their
// DIVs. In one container a non-zero offset means the key stays inside it: in "cd" with the caret
// after c the offset is 1 and the answer is false. At offset 0 the loop climbs to the DIV and
// gives up at a non-empty text node among the previous siblings; with the caret before "cd" as the
// sole text of its DIV it finds none and returns true. The walk reuses s and e, which is harmless
// because the end block needs neither old value.
const char *const guardBackspace =
    R"JS(function g(){ if(s!=e) return (f(s)!=f(e)); if(r.startOffset||r.endOffset) return false; var l; while(l!=s&&"DIV"!=s.nodeName) {  while(e=s.previousSibling) { if("#text"==e.nodeName&&e.data) return false; s=e; }  l=s; s=s.parentNode; } return true;}
if(g())JS";

// The mirror of the Backspace test, looking at next siblings. A selection inside one node has
// unequal offsets and gives false, since deleting it joins nothing. For a caret in "ab", offset 1
// is less than the length 2 and gives false, while offset 2 starts the climb towards the DIV.
// Containers without data, such as elements, and empty text nodes skip the length check and go
// straight to the climb. Like the other middles, this one leaves the parenthesis of its if open
// for the end block to close.
const char *const guardDelete =
    R"JS(function g(){ if(s!=e) return (f(s)!=f(e)); if(r.startOffset!=r.endOffset||e.data&&r.endOffset<e.data.length) return false; var l; while(l!=s&&"DIV"!=s.nodeName) {  while(e=s.nextSibling) { if("#text"==e.nodeName&&e.data) return false; s=e; }  l=s; s=s.parentNode; } return true;}
if(g())JS";

// Serves cut, paste and the keys other than Backspace and Delete. A bare caret has the same start
// and end container, so plain typing never takes the style off. A selection from one DIV into the
// next does, because typing over it or cutting it would merge the two, while one between two text
// nodes of the same DIV finds equal results from f and leaves the style alone.
const char *const guardOther =
    R"JS(if(s!=e&&f(s)!=f(e))JS";

// Continues the open if with one more condition, the assignment of the body's style text to s. It
// runs only after the key's test has passed, so s is no longer needed as a node, and an empty
// style counts as false and leads to the else branch. The text has to be read before the attribute
// is emptied. The last assignment to r is the value that evaluateJavaScript hands to
// detachBodyStyle: for a body with a red colour and a merging edit that is the colour rule, in the
// other cases an empty string, which tells the caller to restore nothing.
const char *const guardEnd =
    R"JS(&&(s=document.body.style.cssText)) { theobj.setStringVariable(s); document.body.setAttribute("style",""); r=s;} else r="";)JS";

// Inserts the bridge string at the caret; its value: the offset after it.
const char *const insertLine =
    R"JS(function f(n) { var l; while(true) { if(l==n) return null; if("DIV"==n.nodeName) return n; l=n; n=n.parentNode; } }
var t=document.createTextNode(theobj.getStringVariable());var o=0;function e(x){ if("MATH"==x.nodeName.toUpperCase()) return false; if("SCRIPT"==x.nodeName) return false; if("SPAN"==x.nodeName) {  var y=x.getAttribute('class');  if(y && y.substr(0,7)=='MathJax') return false; } else if("DIV"==x.nodeName) {  if(x.id && x.id.substr(0,8)=='MathJax_') return false;  var y=x.children;  for(var i=0; i<y.length; i++) {   if(("DIV"==y[i].nodeName) && y[i].id && y[i].id.substr(0,8)=='MathJax_') return false;  } } if("#text"==x.nodeName) { o+=x.data.length; if(t==x) return true; } var c=x.childNodes; for(var k=0; k<c.length; k++) if(e(c[k])) return true; return false;}
function containsText(n){ if("#text"==n.nodeName) return true; var i=(n=n.childNodes).length; while(--i>=0) if(containsText(n[i])) return true; return false;}
function textBefore(n){ do {  while(n.previousSibling) if(containsText(n=n.previousSibling)) return true;  n=n.parentNode; } while(n&&"DIV"!=n.nodeName); return false;}
function textAfter(n){ do {  while(n.nextSibling) if(containsText(n=n.nextSibling)) return true;  n=n.parentNode; } while(n&&"DIV"!=n.nodeName); return false;}
var r=window.getSelection().getRangeAt(0);var s=r.startContainer;var a=0;var d=f(s);var p=[];if(d&&0==d.textContent.length) { while(d.hasChildNodes()) d.removeChild(d.lastChild); d.appendChild(t);} else if("#text"==s.nodeName) { r=r.startOffset; var h=s.data; var u=h.length; a=u-r; if(!r) {  if(u&&h.charCodeAt(0)==160&&(1==u||h.charCodeAt(1)!=32)&&!textBefore(s)) h=' '+h.substr(1); } else if(!a) {  if(u&&h.charCodeAt(u-1)==160&&(1==u||h.charCodeAt(u-2)!=32)&&!textAfter(s)) h=h.substr(0,u-1)+' '; } if(r) p.push(r-1); p.push(r+t.data.length-1); s.data=h.substr(0,r)+t.data+h.substr(r); t=s;} else if(s instanceof HTMLElement) { s.appendChild(t);} else if(s.nextSibling) { s.parentNode.insertBefore(t,s.nextSibling);} else { s.parentNode.appendChild(t);}if(t.data.charCodeAt(0)==32&&!textBefore(t)) t.data='\u00a0'+t.data.substr(1);if(t.data.charCodeAt(t.data.length-1)==32&&!textAfter(t)) t.data=t.data.substr(0,t.data.length-1)+'\u00a0';s=p.length;while(--s>=0) if(t.data.substr((r=p[s]),2)=='  ') { t.data=(t.data.substr(r+2,1)=='\u00a0'||r&&t.data.charCodeAt(r-1)==32)        ?t.data.substr(0,r)+'\u00a0'+t.data.substr(r+1)        :t.data.substr(0,r+1)+'\u00a0'+t.data.substr(r+2);}e(document.body);s=o-a;)JS";

// Finds the drop marker u, removes it and puts the caret there.
const char *const dropMarker =
    R"JS(function f(n){ if(n=n.firstChild) do {  if("#text"==n.nodeName) {   var i=n.data.indexOf(u);   if(i>=0) {    n.data=n.data.substr(0,i)+n.data.substr(i+u.length);    var r=document.createRange();    r.setStart(n,i);    r.setEnd(n,i);    i=window.getSelection();    i.removeAllRanges();    i.addRange(r);    return true;   }  } else if(f(n)) return true; } while(n=n.nextSibling); return false;}
u=f(document.body);)JS";

} // namespace zt::htmleditscripts
