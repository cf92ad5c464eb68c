// A classroom clock: a face with numbers and minute marks, three hands and the
// time in digits. Stopped, it keeps the time it showed, and the hands can be
// set by dragging the minute hand, so that a teacher can ask for a time.
(function () {
  var canvas = document.getElementById('face');
  var digital = document.getElementById('digital');
  var showDigital = document.getElementById('showDigital');
  var showSeconds = document.getElementById('showSeconds');
  var stopped = document.getElementById('stopped');
  var shown = new Date();
  var dragging = false;

  function size() {
    var side = Math.max(100, Math.min(window.innerWidth, window.innerHeight - 120));
    canvas.width = side;
    canvas.height = side;
  }

  function hand(ctx, angle, length, width, colour) {
    ctx.save();
    ctx.rotate(angle);
    ctx.beginPath();
    ctx.lineWidth = width;
    ctx.lineCap = 'round';
    ctx.strokeStyle = colour;
    ctx.moveTo(0, length * 0.15);
    ctx.lineTo(0, -length);
    ctx.stroke();
    ctx.restore();
  }

  function two(n) { return (n < 10 ? '0' : '') + n; }

  function draw() {
    var ctx = canvas.getContext('2d');
    var r = canvas.width / 2;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, canvas.width, canvas.height);
    ctx.translate(r, r);
    ctx.beginPath();
    ctx.arc(0, 0, r * 0.95, 0, 2 * Math.PI);
    ctx.fillStyle = '#ffffff';
    ctx.fill();
    ctx.lineWidth = r * 0.03;
    ctx.strokeStyle = '#333333';
    ctx.stroke();
    for (var m = 0; m < 60; ++m) {
      var a = m * Math.PI / 30;
      var inner = m % 5 === 0 ? 0.80 : 0.86;
      ctx.beginPath();
      ctx.lineWidth = m % 5 === 0 ? r * 0.025 : r * 0.01;
      ctx.moveTo(Math.sin(a) * r * inner, -Math.cos(a) * r * inner);
      ctx.lineTo(Math.sin(a) * r * 0.9, -Math.cos(a) * r * 0.9);
      ctx.stroke();
    }
    ctx.fillStyle = '#333333';
    ctx.font = Math.round(r * 0.15) + 'px sans-serif';
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    for (var h = 1; h <= 12; ++h) {
      var b = h * Math.PI / 6;
      ctx.fillText(String(h), Math.sin(b) * r * 0.66, -Math.cos(b) * r * 0.66);
    }
    var hours = shown.getHours() % 12, minutes = shown.getMinutes(), seconds = shown.getSeconds();
    hand(ctx, (hours + minutes / 60) * Math.PI / 6, r * 0.45, r * 0.06, '#222222');
    hand(ctx, (minutes + seconds / 60) * Math.PI / 30, r * 0.72, r * 0.04, '#222222');
    if (showSeconds.checked)
      hand(ctx, seconds * Math.PI / 30, r * 0.8, r * 0.015, '#c0392b');
    ctx.beginPath();
    ctx.arc(0, 0, r * 0.04, 0, 2 * Math.PI);
    ctx.fill();
    digital.style.visibility = showDigital.checked ? 'visible' : 'hidden';
    digital.textContent = shown.getHours() + ':' + two(minutes) + (showSeconds.checked ? ':' + two(seconds) : '');
  }

  function tick() {
    if (!stopped.checked && !dragging)
      shown = new Date();
    draw();
  }

  // Dragging turns the minute hand; the hour hand follows.
  function pointerAngle(event) {
    var box = canvas.getBoundingClientRect();
    var x = event.clientX - box.left - canvas.width / 2;
    var y = event.clientY - box.top - canvas.height / 2;
    var a = Math.atan2(x, -y);
    return a < 0 ? a + 2 * Math.PI : a;
  }
  canvas.addEventListener('mousedown', function (event) {
    dragging = true;
    stopped.checked = true;
    event.preventDefault();
  });
  window.addEventListener('mousemove', function (event) {
    if (!dragging)
      return;
    var minute = Math.round(pointerAngle(event) * 30 / Math.PI) % 60;
    var before = shown.getMinutes();
    var next = new Date(shown.getTime());
    if (before > 45 && minute < 15)
      next.setHours(next.getHours() + 1);
    else if (before < 15 && minute > 45)
      next.setHours(next.getHours() - 1);
    next.setMinutes(minute, 0);
    shown = next;
    draw();
  });
  window.addEventListener('mouseup', function () { dragging = false; });
  window.addEventListener('resize', function () { size(); draw(); });
  showDigital.addEventListener('change', draw);
  showSeconds.addEventListener('change', draw);

  size();
  tick();
  setInterval(tick, 250);
})();
