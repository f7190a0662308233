#!/bin/sh
# A till selling 500 sales through three server stops and one SIGKILL; see offline_till.py --help.
exec python3 "$(dirname "$0")/offline_till.py" "$@"
