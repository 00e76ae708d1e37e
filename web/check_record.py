"""Opens the record that the browser build saved with the desktop's `zorvik save dump`.

The browser stores the same encrypted text under the same key as the desktop's settings.db; this
puts it into such a file and checks that the desktop reads back the same player.
"""
import json
import sqlite3
import subprocess
import sys
import tempfile
from pathlib import Path


def main(smoke_json: str, desktop: str) -> int:
    smoke = json.loads(Path(smoke_json).read_text())
    if not smoke.get("ok"):
        print(f"check_record: the browser build's run failed: {smoke}", file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory() as folder:
        db = sqlite3.connect(Path(folder) / "settings.db")
        db.execute("CREATE TABLE settings(key TEXT PRIMARY KEY, value)")
        db.execute("INSERT INTO settings VALUES('Player_Zorvik', ?)", (smoke["stored"],))
        db.commit()
        db.close()
        dumped = subprocess.run([desktop, "save", "dump", "--data-dir", folder],
                                check=True, capture_output=True, text=True).stdout
    record = json.loads(dumped.strip().splitlines()[-1])
    if record.get("Id") != smoke["playerId"]:
        print(f"check_record: the desktop read player {record.get('Id')!r}, "
              f"the browser saved {smoke['playerId']!r}", file=sys.stderr)
        return 1
    print(f"check_record: the desktop opens the browser's record of player {record['Id']}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
