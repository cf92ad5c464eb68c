// An outline map of the Czech Republic with its larger towns. The outline is a
// coarse hand-made trace of the border (longitude, latitude in degrees), drawn
// in a plain projection; it is meant for the classroom, not for measuring.
(function () {
  var border = [
    [12.09, 50.25], [12.10, 50.32], [12.50, 50.40], [12.95, 50.42], [13.30, 50.60], [13.55, 50.71],
    [13.90, 50.79], [14.25, 50.87], [14.32, 51.05], [14.55, 51.01], [14.80, 50.87], [14.99, 51.02],
    [15.20, 50.98], [15.38, 50.78], [15.80, 50.74], [16.10, 50.66], [16.33, 50.66], [16.44, 50.55],
    [16.20, 50.43], [16.60, 50.10], [16.90, 50.22], [17.00, 50.42], [17.35, 50.27], [17.70, 50.32],
    [17.90, 50.10], [18.10, 50.00], [18.55, 49.92], [18.85, 49.52], [18.55, 49.48], [18.40, 49.32],
    [18.10, 49.07], [17.90, 48.98], [17.70, 48.87], [17.20, 48.87], [16.95, 48.62], [16.60, 48.78],
    [16.10, 48.75], [15.80, 48.87], [15.25, 48.99], [14.95, 49.00], [14.70, 48.59], [14.33, 48.55],
    [13.85, 48.77], [13.40, 49.05], [13.00, 49.30], [12.75, 49.40], [12.55, 49.65], [12.45, 50.00],
    [12.20, 50.10]
  ];
  var towns = [
    ['Praha', 14.42, 50.09, true], ['Brno', 16.61, 49.20], ['Ostrava', 18.29, 49.84],
    ['Plzeň', 13.38, 49.75], ['Liberec', 15.06, 50.77], ['Olomouc', 17.25, 49.59],
    ['České Budějovice', 14.47, 48.97], ['Hradec Králové', 15.83, 50.21], ['Ústí nad Labem', 14.03, 50.66],
    ['Pardubice', 15.78, 50.04], ['Zlín', 17.67, 49.23], ['Jihlava', 15.59, 49.40],
    ['Karlovy Vary', 12.87, 50.23]
  ];
  var svgNs = 'http://www.w3.org/2000/svg';
  var svg = document.getElementById('map');
  var scale = 140;
  function x(lon) { return 30 + (lon - 12.0) * scale * 0.645; }
  function y(lat) { return 30 + (51.15 - lat) * scale; }
  function make(tag, attributes) {
    var node = document.createElementNS(svgNs, tag);
    for (var key in attributes)
      node.setAttribute(key, attributes[key]);
    svg.appendChild(node);
    return node;
  }
  make('polygon', {
    'class': 'land',
    points: border.map(function (p) { return x(p[0]).toFixed(1) + ',' + y(p[1]).toFixed(1); }).join(' ')
  });
  towns.forEach(function (town) {
    var cx = x(town[1]), cy = y(town[2]);
    var dot = make('circle', { 'class': town[3] ? 'city capital' : 'city', cx: cx, cy: cy, r: town[3] ? 10 : 7 });
    var name = make('text', { 'class': 'name', x: cx + 12, y: cy - 8 });
    name.textContent = town[0];
    dot.addEventListener('click', function () {
      name.classList.toggle('shown');
    });
  });
  var names = document.getElementById('names');
  function apply() {
    svg.classList.toggle('hidden', !names.checked);
  }
  names.addEventListener('change', apply);
  apply();
})();
