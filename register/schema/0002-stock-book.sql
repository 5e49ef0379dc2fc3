-- The daily stock book: the site's book settings, sales, deliveries and day closes.
-- The columns added here are NULL in the rows recorded before, which keeps their
-- hashes: a row's content leaves out its NULL columns.

-- NULL: the defaults, 0.5 % of the sales plus 0 L, a tolerance of 0.5 %, and days
-- from midnight (minutes after local midnight).
ALTER TABLE site_versions ADD COLUMN month_limit_percent REAL;
ALTER TABLE site_versions ADD COLUMN month_limit_litres REAL;
ALTER TABLE site_versions ADD COLUMN delivery_tolerance REAL;
ALTER TABLE site_versions ADD COLUMN day_start INTEGER;

-- A delivery's readings: the one after the drop counts as the day's reading, the one
-- before does not. NULL: a reading on its own.
ALTER TABLE readings ADD COLUMN role TEXT CHECK (role IN ('delivery-before', 'delivery-after'));

-- Sales of a tank in a site day; several in one day add up. The pump test is poured
-- back into the tank and is not sold.
CREATE TABLE sales (
    id TEXT PRIMARY KEY,
    site_id TEXT NOT NULL REFERENCES sites (id),
    tank_id TEXT NOT NULL REFERENCES tanks (id),
    day TEXT NOT NULL,
    metered REAL NOT NULL,
    pump_test REAL NOT NULL,
    entered_at TEXT NOT NULL,
    entered_by TEXT NOT NULL,
    replaces TEXT UNIQUE REFERENCES sales (id),
    reason TEXT,
    seq INTEGER NOT NULL,
    prev_hash TEXT NOT NULL,
    hash TEXT NOT NULL,
    CHECK ((replaces IS NULL) = (reason IS NULL)),
    UNIQUE (site_id, seq)
);
CREATE INDEX sales_by_day ON sales (tank_id, day);

-- A delivery against its note, with the readings before and after the drop and the
-- check as the caller computed it: received litres, compared with the note's litres
-- at 15 °C ('liter15') or observed (compared_note), the difference in L and %, the
-- tolerance in % and L and the verdict, and the blended density after the drop.
CREATE TABLE deliveries (
    id TEXT PRIMARY KEY,
    site_id TEXT NOT NULL REFERENCES sites (id),
    tank_id TEXT NOT NULL REFERENCES tanks (id),
    stands_at TEXT NOT NULL,
    entered_at TEXT NOT NULL,
    entered_by TEXT NOT NULL,
    note_number TEXT,
    supplier TEXT,
    note_litres REAL,
    note_litres15 REAL,
    note_density REAL,
    before_reading_id TEXT NOT NULL REFERENCES readings (id),
    after_reading_id TEXT NOT NULL REFERENCES readings (id),
    sold_during REAL NOT NULL,
    stock_density15 REAL,
    received REAL NOT NULL,
    compared TEXT NOT NULL CHECK (compared IN ('liter15', 'observed')),
    compared_note REAL NOT NULL,
    difference REAL NOT NULL,
    difference_percent REAL NOT NULL,
    tolerance_percent REAL NOT NULL,
    tolerance_litres REAL NOT NULL,
    within_tolerance INTEGER NOT NULL CHECK (within_tolerance IN (0, 1)),
    density_after REAL,
    replaces TEXT UNIQUE REFERENCES deliveries (id),
    reason TEXT,
    seq INTEGER NOT NULL,
    prev_hash TEXT NOT NULL,
    hash TEXT NOT NULL,
    CHECK (note_litres IS NOT NULL OR note_litres15 IS NOT NULL),
    CHECK ((replaces IS NULL) = (reason IS NULL)),
    UNIQUE (site_id, seq)
);
CREATE INDEX deliveries_by_time ON deliveries (tank_id, stands_at, seq);

-- A tank's site day, closed once, in the book's basis.
CREATE TABLE day_closes (
    id TEXT PRIMARY KEY,
    site_id TEXT NOT NULL REFERENCES sites (id),
    tank_id TEXT NOT NULL REFERENCES tanks (id),
    day TEXT NOT NULL,
    basis TEXT NOT NULL CHECK (basis IN ('liter15', 'observed')),
    closed_at TEXT NOT NULL,
    closed_by TEXT NOT NULL,
    seq INTEGER NOT NULL,
    prev_hash TEXT NOT NULL,
    hash TEXT NOT NULL,
    UNIQUE (tank_id, day),
    UNIQUE (site_id, seq)
);

CREATE TRIGGER sales_never_updated BEFORE UPDATE ON sales
BEGIN SELECT RAISE(ABORT, 'recorded rows are never changed'); END;
CREATE TRIGGER sales_never_deleted BEFORE DELETE ON sales
BEGIN SELECT RAISE(ABORT, 'recorded rows are never deleted'); END;
CREATE TRIGGER deliveries_never_updated BEFORE UPDATE ON deliveries
BEGIN SELECT RAISE(ABORT, 'recorded rows are never changed'); END;
CREATE TRIGGER deliveries_never_deleted BEFORE DELETE ON deliveries
BEGIN SELECT RAISE(ABORT, 'recorded rows are never deleted'); END;
CREATE TRIGGER day_closes_never_updated BEFORE UPDATE ON day_closes
BEGIN SELECT RAISE(ABORT, 'recorded rows are never changed'); END;
CREATE TRIGGER day_closes_never_deleted BEFORE DELETE ON day_closes
BEGIN SELECT RAISE(ABORT, 'recorded rows are never deleted'); END;

PRAGMA user_version = 2;
