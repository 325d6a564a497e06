-- Tables of the shared database that the maker's other programs own (catalogue, lots,
-- stock cards, mixtures, treatments, usage history). Our program only reads them and
-- adds one usage row to historiem per start. These forms serve the demo and the tests.
-- cenik, cenikcj and moridla have the same columns in the same order as their local
-- copies in maker_tables_sqlite.sql (the replica copies columns by position).

-- Price-list catalogue: one row per catalogue item (species, variety).
CREATE TABLE `cenik` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `druh` int(11) NOT NULL DEFAULT 0,
  `odruda` int(11) NOT NULL DEFAULT 0,
  `naz_dru` varchar(50) NOT NULL DEFAULT '',
  `naz_odru` varchar(40) NOT NULL DEFAULT '',
  `nomenkla` varchar(15) NOT NULL DEFAULT '',
  `ean` varchar(13) NOT NULL DEFAULT '',
  `mj` varchar(5) NOT NULL DEFAULT 'kg',
  `cena` decimal(10,2) NOT NULL DEFAULT 0.00,
  PRIMARY KEY (`id`),
  KEY `druh` (`druh`),
  KEY `nomenkla` (`nomenkla`)
) ENGINE=InnoDB AUTO_INCREMENT=1 DEFAULT CHARSET=cp1250;

-- Species names in other languages: one row per species number.
CREATE TABLE `cenikcj` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `druh` int(11) NOT NULL DEFAULT 0,
  `nazevl` varchar(100) NOT NULL DEFAULT '',
  `nazeva` varchar(60) NOT NULL DEFAULT '',
  `nazevn` varchar(60) NOT NULL DEFAULT '',
  `nazevf` varchar(60) NOT NULL DEFAULT '',
  `nazevs` varchar(60) NOT NULL DEFAULT '',
  `nazevj` varchar(60) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `druh` (`druh`)
) ENGINE=InnoDB AUTO_INCREMENT=1 DEFAULT CHARSET=cp1250;

-- Seed treatments: name, up to five products with their doses, the species numbers
-- the treatment is listed for (comma list, empty = all species), active substances.
CREATE TABLE `moridla` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `text` varchar(60) NOT NULL DEFAULT '',
  `moridlo_1` varchar(50) NOT NULL DEFAULT '',
  `moridlo_2` varchar(50) NOT NULL DEFAULT '',
  `moridlo_3` varchar(50) NOT NULL DEFAULT '',
  `moridlo_4` varchar(50) NOT NULL DEFAULT '',
  `moridlo_5` varchar(50) NOT NULL DEFAULT '',
  `mnozs_1` decimal(8,2) NOT NULL DEFAULT 0.00,
  `mnozs_2` decimal(8,2) NOT NULL DEFAULT 0.00,
  `mnozs_3` decimal(8,2) NOT NULL DEFAULT 0.00,
  `mnozs_4` decimal(8,2) NOT NULL DEFAULT 0.00,
  `mnozs_5` decimal(8,2) NOT NULL DEFAULT 0.00,
  `druhy` varchar(255) NOT NULL DEFAULT '',
  `ucinne_lat` varchar(255) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`)
) ENGINE=InnoDB AUTO_INCREMENT=1 DEFAULT CHARSET=cp1250;

-- Lot register. partie = year (2) + serial number (5) + sub-lot (2) of the lot number
-- xx-xxxx-xxxxx-xx, podnik = its registration part, hmotnost in tonnes.
CREATE TABLE `pp` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `podnik` varchar(4) NOT NULL DEFAULT '',
  `partie` varchar(16) NOT NULL DEFAULT '',
  `rok` int(11) NOT NULL DEFAULT 0,
  `druh` int(11) NOT NULL DEFAULT 0,
  `naz_dru` varchar(50) NOT NULL DEFAULT '',
  `naz_odru` varchar(40) NOT NULL DEFAULT '',
  `stupen` varchar(3) NOT NULL DEFAULT '',
  `hmotnost` decimal(12,3) NOT NULL DEFAULT 0.000,
  `datum` date DEFAULT NULL,
  `ico` varchar(8) NOT NULL DEFAULT '',
  `nazevpodni` varchar(100) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `partie` (`partie`)
) ENGINE=InnoDB AUTO_INCREMENT=1 DEFAULT CHARSET=cp1250;

-- Stock cards: one row per stock movement of a lot. vahacelko1 in tonnes,
-- lomeni above 59 = packed goods with the EAN of the package in eano1.
CREATE TABLE `skarta` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `partiecela` varchar(16) NOT NULL DEFAULT '',
  `nomenkla` varchar(15) NOT NULL DEFAULT '',
  `ppohyb` date DEFAULT NULL,
  `druh` int(11) NOT NULL DEFAULT 0,
  `naz_dru` varchar(50) NOT NULL DEFAULT '',
  `naz_odru` varchar(40) NOT NULL DEFAULT '',
  `stupen` varchar(3) NOT NULL DEFAULT '',
  `nazevosiva` varchar(100) NOT NULL DEFAULT '',
  `vahacelko1` decimal(12,4) NOT NULL DEFAULT 0.0000,
  `eano1` varchar(13) NOT NULL DEFAULT '',
  `lomeni` int(11) NOT NULL DEFAULT 0,
  `sklad` varchar(3) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `partiecela` (`partiecela`),
  KEY `nomenkla` (`nomenkla`)
) ENGINE=InnoDB AUTO_INCREMENT=1 DEFAULT CHARSET=cp1250;

-- Mixture documents: per document (cislodokla) the row of the mixture itself
-- (smes = 1, pr = 100) and one row per component lot (smes = 0, pr = share in percent).
CREATE TABLE `smesi` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `cislodokla` varchar(15) NOT NULL DEFAULT '',
  `datum` date DEFAULT NULL,
  `mesic` varchar(2) NOT NULL DEFAULT '',
  `rok` int(11) NOT NULL DEFAULT 0,
  `cinnost` varchar(50) NOT NULL DEFAULT '',
  `nomenkla` varchar(15) NOT NULL DEFAULT '',
  `partiecela` varchar(16) NOT NULL DEFAULT '',
  `smes` int(11) NOT NULL DEFAULT 0,
  `druh` int(11) NOT NULL DEFAULT 0,
  `naz_dru` varchar(50) NOT NULL DEFAULT '',
  `naz_odru` varchar(40) NOT NULL DEFAULT '',
  `nazevosiva` varchar(100) NOT NULL DEFAULT '',
  `mnozstvi` decimal(12,2) NOT NULL DEFAULT 0.00,
  `mj` varchar(5) NOT NULL DEFAULT 'kg',
  `pr` decimal(6,2) NOT NULL DEFAULT 0.00,
  PRIMARY KEY (`id`),
  KEY `cislodokla` (`cislodokla`),
  KEY `partiecela` (`partiecela`),
  KEY `nomenkla` (`nomenkla`)
) ENGINE=InnoDB AUTO_INCREMENT=1 DEFAULT CHARSET=cp1250;

-- Usage history of the maker's programs, newer form with named columns.
CREATE TABLE `historiem` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `modul` varchar(20) NOT NULL DEFAULT '',
  `pc` char(2) NOT NULL DEFAULT '',
  `stredisko` char(2) NOT NULL DEFAULT '',
  `datumcas` datetime DEFAULT NULL,
  `ipadr` varchar(15) NOT NULL DEFAULT '',
  `computeruser` varchar(50) NOT NULL DEFAULT '',
  `computername` varchar(50) NOT NULL DEFAULT '',
  `mdatumcas` datetime DEFAULT NULL,
  `mverze` varchar(20) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`)
) ENGINE=InnoDB AUTO_INCREMENT=1 DEFAULT CHARSET=cp1250;
