q.gotoPage(3, "a,b", [1,2]); // c
/* d */ x = 'e\'f'; q.pubTest({a:(1,2)}, 4)