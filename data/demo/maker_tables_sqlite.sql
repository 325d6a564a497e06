-- Local copies of three tables of the maker's programs: the catalogue (cenik), the
-- species names in other languages (cenikcj) and the seed treatments (moridla).
-- Same columns in the same order as in maker_tables_mysql.sql: the replica copies
-- columns by position. The program adds the plain index on cenikcj.druh itself.

CREATE TABLE "cenik" (
  "id" integer PRIMARY KEY AUTOINCREMENT,
  "druh" integer NOT NULL DEFAULT 0,
  "odruda" integer NOT NULL DEFAULT 0,
  "naz_dru" varchar(50) NOT NULL DEFAULT '',
  "naz_odru" varchar(40) NOT NULL DEFAULT '',
  "nomenkla" varchar(15) NOT NULL DEFAULT '',
  "ean" varchar(13) NOT NULL DEFAULT '',
  "mj" varchar(5) NOT NULL DEFAULT 'kg',
  "cena" numeric(10,2) NOT NULL DEFAULT 0
);

CREATE TABLE "cenikcj" (
  "id" integer PRIMARY KEY AUTOINCREMENT,
  "druh" integer NOT NULL DEFAULT 0,
  "nazevl" varchar(100) NOT NULL DEFAULT '',
  "nazeva" varchar(60) NOT NULL DEFAULT '',
  "nazevn" varchar(60) NOT NULL DEFAULT '',
  "nazevf" varchar(60) NOT NULL DEFAULT '',
  "nazevs" varchar(60) NOT NULL DEFAULT '',
  "nazevj" varchar(60) NOT NULL DEFAULT ''
);

CREATE TABLE "moridla" (
  "id" integer PRIMARY KEY AUTOINCREMENT,
  "text" varchar(60) NOT NULL DEFAULT '',
  "moridlo_1" varchar(50) NOT NULL DEFAULT '',
  "moridlo_2" varchar(50) NOT NULL DEFAULT '',
  "moridlo_3" varchar(50) NOT NULL DEFAULT '',
  "moridlo_4" varchar(50) NOT NULL DEFAULT '',
  "moridlo_5" varchar(50) NOT NULL DEFAULT '',
  "mnozs_1" numeric(8,2) NOT NULL DEFAULT 0,
  "mnozs_2" numeric(8,2) NOT NULL DEFAULT 0,
  "mnozs_3" numeric(8,2) NOT NULL DEFAULT 0,
  "mnozs_4" numeric(8,2) NOT NULL DEFAULT 0,
  "mnozs_5" numeric(8,2) NOT NULL DEFAULT 0,
  "druhy" varchar(255) NOT NULL DEFAULT '',
  "ucinne_lat" varchar(255) NOT NULL DEFAULT ''
);
