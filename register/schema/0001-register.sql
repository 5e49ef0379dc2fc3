-- The register: sites, tanks, official tables and readings.
--
-- Nothing recorded is changed or deleted: a change is a new version row, a correction
-- a new row that names the one it replaces, and the triggers below refuse UPDATE and
-- DELETE. Keys are UUIDs as text, times ISO 8601 UTC text, dates YYYY-MM-DD, so that
-- a shared server holds the same rows. Every row names its site and carries its place
-- in the site's hash chain: seq (1, 2, ... across all these tables), prev_hash (the
-- previous row's hash, 64 zeros for the first) and hash, the SHA-256 of its content.
--
-- A statement ends with ';' outside quotes, comments and a trigger's BEGIN ... END.

CREATE TABLE sites (
    id TEXT PRIMARY KEY,
    site_id TEXT NOT NULL CHECK (site_id = id),
    code TEXT NOT NULL UNIQUE,
    recorded_at TEXT NOT NULL,
    recorded_by TEXT NOT NULL,
    seq INTEGER NOT NULL,
    prev_hash TEXT NOT NULL,
    hash TEXT NOT NULL,
    UNIQUE (site_id, seq)
);

-- A site's settings, one row per version; the newest is in force.
CREATE TABLE site_versions (
    id TEXT PRIMARY KEY,
    site_id TEXT NOT NULL REFERENCES sites (id),
    version INTEGER NOT NULL,
    correction INTEGER NOT NULL CHECK (correction IN (1980, 2004)),
    time_zone TEXT NOT NULL,
    recorded_at TEXT NOT NULL,
    recorded_by TEXT NOT NULL,
    seq INTEGER NOT NULL,
    prev_hash TEXT NOT NULL,
    hash TEXT NOT NULL,
    UNIQUE (site_id, version),
    UNIQUE (site_id, seq)
);

-- A tank's code within its site, kept for ever, also once it is retired.
CREATE TABLE tanks (
    id TEXT PRIMARY KEY,
    site_id TEXT NOT NULL REFERENCES sites (id),
    code TEXT NOT NULL,
    recorded_at TEXT NOT NULL,
    recorded_by TEXT NOT NULL,
    seq INTEGER NOT NULL,
    prev_hash TEXT NOT NULL,
    hash TEXT NOT NULL,
    UNIQUE (site_id, code),
    UNIQUE (site_id, seq)
);

-- A tank's settings, one row per version; the newest is in force. Lengths in cm: the
-- geometry as the volume table takes it (ends by their command-line name, tilt as a
-- fall in cm or an angle in degrees, dip point from the left seam or NULL for the
-- middle), the reference points at the dip point from the tank's bottom, the safe
-- fill in %, the density at 15 °C in kg/m³ or NULL for a liquid that is not corrected.
CREATE TABLE tank_versions (
    id TEXT PRIMARY KEY,
    site_id TEXT NOT NULL REFERENCES sites (id),
    tank_id TEXT NOT NULL REFERENCES tanks (id),
    version INTEGER NOT NULL,
    name TEXT NOT NULL,
    product TEXT NOT NULL,
    length REAL NOT NULL,
    radius REAL NOT NULL,
    ends TEXT NOT NULL,
    end_depth REAL NOT NULL,
    crown_radius REAL NOT NULL,
    knuckle_radius REAL NOT NULL,
    tilt_kind TEXT NOT NULL CHECK (tilt_kind IN ('fall', 'angle')),
    tilt REAL NOT NULL,
    dip_at REAL,
    wall REAL NOT NULL,
    dip_plate REAL NOT NULL,
    reference_height REAL,
    sensor_zero REAL,
    dead_zone REAL NOT NULL,
    safe_fill REAL NOT NULL,
    density15 REAL,
    retired INTEGER NOT NULL CHECK (retired IN (0, 1)),
    recorded_at TEXT NOT NULL,
    recorded_by TEXT NOT NULL,
    seq INTEGER NOT NULL,
    prev_hash TEXT NOT NULL,
    hash TEXT NOT NULL,
    UNIQUE (tank_id, version),
    UNIQUE (site_id, seq)
);

-- An official table of the metrology office; the newest imported is in force. Its
-- rows are one text, a JSON array of [stick cm, litres], so that one hash covers them.
CREATE TABLE official_tables (
    id TEXT PRIMARY KEY,
    site_id TEXT NOT NULL REFERENCES sites (id),
    tank_id TEXT NOT NULL REFERENCES tanks (id),
    certificate TEXT,
    office TEXT,
    issued TEXT,
    valid_until TEXT,
    table_rows TEXT NOT NULL,
    recorded_at TEXT NOT NULL,
    recorded_by TEXT NOT NULL,
    seq INTEGER NOT NULL,
    prev_hash TEXT NOT NULL,
    hash TEXT NOT NULL,
    UNIQUE (site_id, seq)
);
CREATE INDEX official_tables_by_tank ON official_tables (tank_id, seq);

-- A reading: when it stands (a correction stands at the time of the reading it
-- replaces) and when it was entered, who took it, what was read, the tank version,
-- official table, method and correction edition used, and the results.
CREATE TABLE readings (
    id TEXT PRIMARY KEY,
    site_id TEXT NOT NULL REFERENCES sites (id),
    tank_id TEXT NOT NULL REFERENCES tanks (id),
    tank_version_id TEXT NOT NULL REFERENCES tank_versions (id),
    official_table_id TEXT REFERENCES official_tables (id),
    stands_at TEXT NOT NULL,
    entered_at TEXT NOT NULL,
    taken_by TEXT NOT NULL,
    kind TEXT NOT NULL CHECK (kind IN ('celup', 'ullage', 'sensor')),
    reading REAL NOT NULL,
    water_cut REAL,
    temperature REAL,
    density REAL,
    density_at REAL,
    method TEXT NOT NULL,
    edition INTEGER CHECK (edition IN (1980, 2004)),
    height REAL NOT NULL,
    gross REAL NOT NULL,
    water REAL NOT NULL,
    net REAL NOT NULL,
    density15 REAL,
    vcf REAL,
    net15 REAL,
    mass_vacuum REAL,
    mass_air REAL,
    percent_full REAL NOT NULL,
    space_to_safe_fill REAL NOT NULL,
    replaces TEXT UNIQUE REFERENCES readings (id),
    reason TEXT,
    seq INTEGER NOT NULL,
    prev_hash TEXT NOT NULL,
    hash TEXT NOT NULL,
    CHECK ((replaces IS NULL) = (reason IS NULL)),
    UNIQUE (site_id, seq)
);
CREATE INDEX readings_by_time ON readings (tank_id, stands_at, seq);

CREATE TRIGGER sites_never_updated BEFORE UPDATE ON sites
BEGIN SELECT RAISE(ABORT, 'recorded rows are never changed'); END;
CREATE TRIGGER sites_never_deleted BEFORE DELETE ON sites
BEGIN SELECT RAISE(ABORT, 'recorded rows are never deleted'); END;
CREATE TRIGGER site_versions_never_updated BEFORE UPDATE ON site_versions
BEGIN SELECT RAISE(ABORT, 'recorded rows are never changed'); END;
CREATE TRIGGER site_versions_never_deleted BEFORE DELETE ON site_versions
BEGIN SELECT RAISE(ABORT, 'recorded rows are never deleted'); END;
CREATE TRIGGER tanks_never_updated BEFORE UPDATE ON tanks
BEGIN SELECT RAISE(ABORT, 'recorded rows are never changed'); END;
CREATE TRIGGER tanks_never_deleted BEFORE DELETE ON tanks
BEGIN SELECT RAISE(ABORT, 'recorded rows are never deleted'); END;
CREATE TRIGGER tank_versions_never_updated BEFORE UPDATE ON tank_versions
BEGIN SELECT RAISE(ABORT, 'recorded rows are never changed'); END;
CREATE TRIGGER tank_versions_never_deleted BEFORE DELETE ON tank_versions
BEGIN SELECT RAISE(ABORT, 'recorded rows are never deleted'); END;
CREATE TRIGGER official_tables_never_updated BEFORE UPDATE ON official_tables
BEGIN SELECT RAISE(ABORT, 'recorded rows are never changed'); END;
CREATE TRIGGER official_tables_never_deleted BEFORE DELETE ON official_tables
BEGIN SELECT RAISE(ABORT, 'recorded rows are never deleted'); END;
CREATE TRIGGER readings_never_updated BEFORE UPDATE ON readings
BEGIN SELECT RAISE(ABORT, 'recorded rows are never changed'); END;
CREATE TRIGGER readings_never_deleted BEFORE DELETE ON readings
BEGIN SELECT RAISE(ABORT, 'recorded rows are never deleted'); END;

-- 'VRLA': the file is Vorla's register.
PRAGMA application_id = 1448234049;
PRAGMA user_version = 1;
