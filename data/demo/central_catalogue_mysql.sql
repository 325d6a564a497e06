-- Demo of the maker's central catalogue database ("kobrix"), read only by the program
-- through the [Kobrix] settings: the seed treatments with their active substances
-- (the substance filler of the treatment lines) and, for the non-official label part,
-- the substances, sentences and pictograms (empty here). Texts fit code page cp1250.

CREATE TABLE `seznam_moridla` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `nazev` varchar(100) NOT NULL DEFAULT '',
  `ucinna_lat` varchar(255) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250;

CREATE TABLE `ulatky` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `latka` varchar(100) NOT NULL DEFAULT '',
  `srvety` varchar(255) NOT NULL DEFAULT '',
  `ikony` varchar(100) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250;

CREATE TABLE `ulvety` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `oznaceni` varchar(20) NOT NULL DEFAULT '',
  `text` varchar(500) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250;

CREATE TABLE `ulikony` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `poradi` int(11) NOT NULL DEFAULT 0,
  `ikona` mediumblob,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250;

insert into seznam_moridla (nazev, ucinna_lat) values
('Vibrance Gold', 'Difenokonazol (25 g/l), Fludioxonil (25 g/l), Sedaxan (25 g/l)'),
('Celest Trio', 'Difenokonazol (25 g/l), Fludioxonil (25 g/l), Tebukonazol (10 g/l)'),
('Redigo Pro', 'Protiokonazol (150 g/l), Tebukonazol (20 g/l)'),
('Maxim XL', 'Fludioxonil (25 g/l), Metalaxyl-M (10 g/l)'),
('Maxim 025', 'Fludioxonil (25 g/l)'),
('Lumiposa', 'Kyantraniliprol (625 g/l)'),
('Integral Pro', 'Bacillus amyloliquefaciens MBI600 (5,5 x 10E10 KTJ/ml)'),
('Wakil XL', 'Cymoxanil (100 g/kg), Fludioxonil (50 g/kg), Metalaxyl-M (175 g/kg)'),
('Monceren', 'Pencykuron (250 g/l)'),
('Kinto Plus', 'Fluxapyroxad (33 g/l), Prochloraz (100 g/l), Triticonazol (20 g/l)');
