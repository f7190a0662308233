// json-server serving the stock answer under /api/stock. Its router looks the list up in its database
// as usual; the answer sent is the recorded bytes (JavaScript would print 500.0 as 500), so both
// servers send the same body.
const fs = require('fs');
const jsonServer = require('json-server');

const [port, stockFile] = process.argv.slice(2);
const bytes = fs.readFileSync(stockFile);
const server = jsonServer.create();
const router = jsonServer.router({ stock: JSON.parse(bytes) });
router.render = (req, res) => {
  if (req.path === '/stock' && Array.isArray(res.locals.data)) res.type('application/json').send(bytes);
  else res.jsonp(res.locals.data);
};
server.use(jsonServer.defaults({ logger: false }));
server.use('/api', router);
server.listen(Number(port), '127.0.0.1', () => console.log(`json-server on ${port}`));
