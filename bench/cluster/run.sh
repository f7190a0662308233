#!/bin/sh
# Three server processes behind HAProxy on one throwaway PostgreSQL; see cluster.py --help.
exec python3 "$(dirname "$0")/cluster.py" "$@"
