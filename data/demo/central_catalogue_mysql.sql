-- Demo of the maker's central catalogue database ("kobrix"), read only by the program
-- through the [Kobrix] settings: the seed treatments with their active substances
-- (the substance filler of the treatment lines) and, for the non-official label part,
-- the substances with their hazard and precaution sentences (the EU classification's codes
-- and Czech texts) and hazard pictograms (our own drawings, scripts/draw-pictograms.py).
-- Texts fit code page cp1250.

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

-- `latka` as the substance filler writes it into the second treatment line.
insert into ulatky (latka, srvety, ikony) values
('difenokonazol', 'H302;H410;EUH401;P270;P273;P391;P501,do sběrného místa nebezpečných odpadů', '7;9'),
('fludioxonil', 'H410;EUH401;P273;P391;P501,do sběrného místa nebezpečných odpadů', '9'),
('tebukonazol', 'H302;H361d;H410;EUH401;P201;P273;P308+P313;P391;P501,do sběrného místa nebezpečných odpadů', '7;8;9'),
('metalaxyl-m', 'H302;H318;P280;P305+P351+P338;P501,do sběrného místa nebezpečných odpadů', '5;7');

insert into ulvety (oznaceni, text) values
('H302', 'Zdraví škodlivý při požití.'),
('H318', 'Způsobuje vážné poškození očí.'),
('H361d', 'Podezření na poškození plodu v těle matky.'),
('H400', 'Vysoce toxický pro vodní organismy.'),
('H410', 'Vysoce toxický pro vodní organismy, s dlouhodobými účinky.'),
('EUH401', 'Dodržujte pokyny pro použití, abyste zamezili rizikům pro lidské zdraví a životní prostředí.'),
('P201', 'Před použitím si obstarejte speciální instrukce.'),
('P270', 'Při používání tohoto výrobku nejezte, nepijte ani nekuřte.'),
('P273', 'Zabraňte uvolnění do životního prostředí.'),
('P280', 'Používejte ochranné rukavice/ochranný oděv/ochranné brýle/obličejový štít.'),
('P305+P351+P338', 'PŘI ZASAŽENÍ OČÍ: Několik minut opatrně vyplachujte vodou. Vyjměte kontaktní čočky, jsou-li nasazeny a pokud je lze vyjmout snadno. Pokračujte ve vyplachování.'),
('P308+P313', 'PŘI expozici nebo podezření na ni: Vyhledejte lékařskou pomoc/ošetření.'),
('P391', 'Uniklý produkt seberte.'),
('P501', 'Odstraňte obsah/obal ...');

-- Pictograms by `poradi`: 5 corrosive, 7 harmful, 8 health hazard, 9 hazardous to the environment.
insert into ulikony (poradi, ikona) values
(5, X'89504e470d0a1a0a0000000d4948445200000060000000600803000000d546870a00000009504c5445ffffffdc00000000001bad7509000001684944415478daedd9c112c2200c04d084ffff686f2a24404876ad63ed91817de3d852928adced5265e7730555aea0ca1554b9822a5750e50acf6092f0164b11ba50823044c2051308169c38a8e086018549144c98068184450c44588600844d4459d8061485c0f292105a5c10baa5cd99d06a42bf700e648561d902c809637eb3c26b2c218c4bd6c0b960166c8053c1cb37423f7624d8c97be04470a60680b830cb1f043b1614bc6931a0b0b50481f4e6d89a4df3c6f2db7bf417a45f507120fb8a8ddca6c543420b8ef18f39fc831affa8c93f2cf38ffbfc82855f72f5a1bf5c35367bf9e3d9db280b841f8424107f9473c0c166940210dbe90a80548d0b005335ce0150d538056055e30400568d2e00ad1a1da07038dd0ad5e335acaac6558d70a15aa45dbd80fd93d97f1afbb603b55be80da3ab5a5eeca61dbbedc86e9cb25bbfece6f5bf6afc578ddf5c35b23f66b23fc77ee883b2085710e10a225c41842b887005b9dbf500ea2c084d178db4590000000049454e44ae426082'),
(7, X'89504e470d0a1a0a0000000d4948445200000060000000600803000000d546870a00000009504c5445ffffffdc00000000001bad7509000001674944415478daed9a4b0e02410805c5fb1fda9d510768e0518989f61a5e1933cdb76fb75f3b66b43e4b306309662cc18c2598b1043396f01486082fb208e14d14207c48ae132e82cb04476e95e08a2d1202a9354228b44448645608a9c802e12021138e0222a1e02e114ace02e1ea7a7f9e0d82e3e802a604cfcd07cc08ae530098107c9708d027040e21a04b88cc63408f101a27800e21318df51b84cc30035409a9590ad8082d396021381e007a783f01e4047504a829f60c108b8402402b732a00a9502b019452b306108ae522605eee5701f386a5a83f6fb9ca8037511c80ff450d4215207e4660d738bc06ddab0c768de350d40ba760d728a4834e4a03bb462925ffbbc695e274c5f15c5eab3f2c364d52e64a8bb3d542f14d20dfc6f28d383f4ac809dcc5d9d4e7430b1f1cf9f0ce8f35f9c12c3f5ae687e3fc789f5f50f02b167e49c4afb9f8451dbf6ae497a5fcba975f58f32b77fed100ffec817fb8c13f3df9c2f3005667076da18933d00000000049454e44ae426082'),
(8, X'89504e470d0a1a0a0000000d4948445200000060000000600803000000d546870a00000009504c5445ffffffdc00000000001bad7509000001924944415478dae59a4b0ec2300c44b1ef7f682484106d137becf12004597591cc6b9bc4f127b7dbbf3533b5be9660a625986909665a82999660a625bc844584375909e1202a209c24c70917c161c2426e94b0141b246ca4c6085ba121422033420845060889044d48054802309c22408309c262a83fdb0821d01f2184fa0384d5a01da043c8f459c2724000a812d6dd23408db0e91c022a845dd7188013f61d437d9810744b0003a625d69f308eb1bedebceb0f28ea88754fd629e924b8b304707e5340d351732709d9fc56001d67d99d23a4ebb30828072c27d52a21df5fa7b70600075114f078ea00d05f74fda0b149b8c84d2fa3855e75ab81860803d4b772ed0b1ac6a834071d735a5945ad03a1b00f7a471abe939b87326c8bba6e853b664edb8e1108e8bb761880704e2100e35e23002a4000005c889303c8202d05b0616606a003e504c087fa31602059110226d32dfa84d1e7535eeaa4dd6f478d5f925ad627c7f5e97d7d81425f62d11789f4652e7da14e5f6ad4174bf5e55e7dc15a5f72d75f1ad05f7bd05fdcd05f3df9c27607405e0ad978029fd40000000049454e44ae426082'),
(9, X'89504e470d0a1a0a0000000d4948445200000060000000600803000000d546870a00000009504c5445ffffffdc00000000001bad7509000001964944415478dae5994b8ec4300844c1f73f748f34a3a83301bb28a8deb4d7a69e12b0cdc7ecdb96bb5a5f4b70d712dcb504772dc15d4b70d7122e6111e14d5642b8890a08ff24c7090fc1614220374a08c5060989d41821151a226c6446085b9101c241a24d380a34090ff3f5b306094fe327a043084c03004f880c23004b08cd420047888d620043484c12409d901964802a21dd9e026a847c730ea810e2f8390170421a3f07004ad8c6cf168011f6fedd0310c26ecbfa5dc2ebfd0ce83e506740f7893d039a49c2ea10902003fcdc4bd4164fc08e2172185ac932e0825eba8f02e8820506b025170eb889ca01f25fa477b23e4c4b076db66a5cd8e22f230250bb4ea33f423f6a71c2bef99a8927ed52417e3ef328ff6934fd7b2cfb5007138951298498d4ae02a092d3c229e0d26b81fe7d2b0c604b1c348ae8220d3c077c99899de446a10cdd459d521fb94d279b15a34da95ed53846186e79c99b769f6e3baa1ba7ead6afba79ad6ebfab0708ea11887a88a31e43a90769ea51a07a98a91ec77e68a06ca625986909665a82999660a625d8b7ad17986b09a3a40af94e0000000049454e44ae426082');
