"""One HTTP request to a Selvarinex server on a connection of its own, for the bench and probe scripts."""

import http.client
import json


def request(host, port, method, path, body=None, token=None, headers=None, timeout=30):
    """Sends `body` as JSON when given, with the bearer `token` when given. Gives (status, body bytes);
    a connection that fails raises OSError or http.client.HTTPException."""
    sent = dict(headers or {})
    if token:
        sent["Authorization"] = "Bearer " + token
    data = None
    if body is not None:
        data = json.dumps(body).encode()
        sent["Content-Type"] = "application/json"
    connection = http.client.HTTPConnection(host, port, timeout=timeout)
    try:
        connection.request(method, path, body=data, headers=sent)
        response = connection.getresponse()
        return response.status, response.read()
    finally:
        connection.close()
