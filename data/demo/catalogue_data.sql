-- Demo catalogue of the maker's tables (cenik, cenikcj, moridla, pp, skarta, smesi).
-- Runs unchanged on MariaDB and SQLite: each statement ends with a semicolon at the end
-- of its last line, texts are single-quoted.
-- The inserts of each table stand under a marker comment, "table" and a colon followed by
-- the table name, so that a loader can pick them per table (the local replica holds
-- only cenik, cenikcj and moridla).
-- All texts fit code page cp1250 (the shared tables' character set), so French names
-- with letters outside it (French e grave, i diaeresis) are left empty.
--
-- Species numbers (cenik.druh, cenikcj.druh):
--     1 -  39  field crops: cereals, maize, oilseeds, poppy, legumes
--    40 -  49  vegetables
--    61 -  64  potatoes (seed potatoes by maturity group)
--   100 - 128  grasses, clovers and lucerne, the components of mixtures
--   130 - 139  the mixtures themselves (catalogue items of the mixture picker)
-- Unused numbers 59, 70, 129 and 140 bound the groups, so the settings can read:
--   vynechat_osivo  = 59-70,129-140   (a range leaves out the numbers between its bounds)
--   druhy_brambory  = 60-69
--   druhy_smesi     = 130-139
--
-- cenik: variety number odruda = druh * 100 + n, item code nomenkla = 100000 + odruda
-- (digits only: the mixture lookup compares it without quotes), ean = 13 digits with
-- check digit (prefix 8594123).
-- Lot numbers are written xx-xxxx-xxxxx-xx: year, registration number of the company
-- (pp.podnik), serial number, sub-lot. pp.partie holds year + serial + sub-lot.
-- skarta.ppohyb lies in 2025 and 2026 (one card of 2020), weights vahacelko1 in tonnes,
-- lomeni above 59 marks packed goods with an EAN in eano1.

-- table: cenik
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(1, 101, 'pšenice ozimá', 'Bohemia', '100101', '8594123001010', 'kg', 14.9),
(1, 102, 'pšenice ozimá', 'Dagmar', '100102', '8594123001027', 'kg', 14.9),
(1, 103, 'pšenice ozimá', 'Julie', '100103', '8594123001034', 'kg', 14.9),
(1, 104, 'pšenice ozimá', 'Annie', '100104', '8594123001041', 'kg', 14.9);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(2, 201, 'pšenice jarní', 'Septima', '100201', '8594123002017', 'kg', 15.9),
(2, 202, 'pšenice jarní', 'Alicia', '100202', '8594123002024', 'kg', 15.9),
(2, 203, 'pšenice jarní', 'Granny', '100203', '8594123002031', 'kg', 15.9),
(2, 204, 'pšenice jarní', 'Izzy', '100204', '8594123002048', 'kg', 15.9);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(3, 301, 'ječmen ozimý', 'KWS Meridian', '100301', '8594123003014', 'kg', 15.5),
(3, 302, 'ječmen ozimý', 'KWS Cassia', '100302', '8594123003021', 'kg', 15.5),
(3, 303, 'ječmen ozimý', 'Wintmalt', '100303', '8594123003038', 'kg', 15.5);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(4, 401, 'ječmen jarní', 'Bojos', '100401', '8594123004011', 'kg', 16.9),
(4, 402, 'ječmen jarní', 'Laudis 550', '100402', '8594123004028', 'kg', 16.9),
(4, 403, 'ječmen jarní', 'Sebastian', '100403', '8594123004035', 'kg', 16.9),
(4, 404, 'ječmen jarní', 'Francin', '100404', '8594123004042', 'kg', 16.9),
(4, 405, 'ječmen jarní', 'Malz', '100405', '8594123004059', 'kg', 16.9);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(5, 501, 'oves setý', 'Atego', '100501', '8594123005018', 'kg', 15.2),
(5, 502, 'oves setý', 'Kamil', '100502', '8594123005025', 'kg', 15.2),
(5, 503, 'oves setý', 'Raven', '100503', '8594123005032', 'kg', 15.2);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(6, 601, 'žito ozimé', 'Dankowskie Diament', '100601', '8594123006015', 'kg', 19.8),
(6, 602, 'žito ozimé', 'KWS Serafino', '100602', '8594123006022', 'kg', 19.8),
(6, 603, 'žito ozimé', 'KWS Eterno', '100603', '8594123006039', 'kg', 19.8);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(7, 701, 'tritikale ozimé', 'Agostino', '100701', '8594123007012', 'kg', 14.6),
(7, 702, 'tritikale ozimé', 'Kasyno', '100702', '8594123007029', 'kg', 14.6),
(7, 703, 'tritikale ozimé', 'Borwo', '100703', '8594123007036', 'kg', 14.6);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(10, 1001, 'kukuřice setá', 'Ronaldinio', '101001', '8594123010012', 'VJ', 2650.0),
(10, 1002, 'kukuřice setá', 'Amaroc', '101002', '8594123010029', 'VJ', 2650.0),
(10, 1003, 'kukuřice setá', 'LG 30.215', '101003', '8594123010036', 'VJ', 2650.0);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(12, 1201, 'řepka olejka ozimá', 'Rohan', '101201', '8594123012016', 'VJ', 2390.0),
(12, 1202, 'řepka olejka ozimá', 'Ladoga', '101202', '8594123012023', 'VJ', 2390.0),
(12, 1203, 'řepka olejka ozimá', 'DK Exception', '101203', '8594123012030', 'VJ', 2390.0);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(13, 1301, 'mák setý', 'Opal', '101301', '8594123013013', 'kg', 120.0),
(13, 1302, 'mák setý', 'Major', '101302', '8594123013020', 'kg', 120.0),
(13, 1303, 'mák setý', 'Gerlach', '101303', '8594123013037', 'kg', 120.0),
(13, 1304, 'mák setý', 'Onyx', '101304', '8594123013044', 'kg', 120.0);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(20, 2001, 'hrách setý', 'Astronaute', '102001', '8594123020011', 'kg', 17.4),
(20, 2002, 'hrách setý', 'Salamanca', '102002', '8594123020028', 'kg', 17.4),
(20, 2003, 'hrách setý', 'Gambit', '102003', '8594123020035', 'kg', 17.4),
(20, 2004, 'hrách setý', 'Bagoo', '102004', '8594123020042', 'kg', 17.4);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(21, 2101, 'sója luštinatá', 'Bohemians', '102101', '8594123021018', 'kg', 31.5),
(21, 2102, 'sója luštinatá', 'Merlin', '102102', '8594123021025', 'kg', 31.5),
(21, 2103, 'sója luštinatá', 'Abelina', '102103', '8594123021032', 'kg', 31.5);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(40, 4001, 'mrkev obecná', 'Nantes', '104001', '8594123040019', 'kg', 890.0),
(40, 4002, 'mrkev obecná', 'Chantenay', '104002', '8594123040026', 'kg', 890.0),
(40, 4003, 'mrkev obecná', 'Karotan', '104003', '8594123040033', 'kg', 890.0);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(41, 4101, 'petržel zahradní kořenová', 'Hanácká', '104101', '8594123041016', 'kg', 620.0),
(41, 4102, 'petržel zahradní kořenová', 'Olomoucká dlouhá', '104102', '8594123041023', 'kg', 620.0);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(42, 4201, 'cibule kuchyňská', 'Všetana', '104201', '8594123042013', 'kg', 1450.0),
(42, 4202, 'cibule kuchyňská', 'Karmen', '104202', '8594123042020', 'kg', 1450.0),
(42, 4203, 'cibule kuchyňská', 'Stuttgarter Riesen', '104203', '8594123042037', 'kg', 1450.0);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(43, 4301, 'rajče jedlé', 'Start S F1', '104301', '8594123043010', 'kg', 9800.0),
(43, 4302, 'rajče jedlé', 'Stupické polní rané', '104302', '8594123043027', 'kg', 9800.0),
(43, 4303, 'rajče jedlé', 'Tornádo F1', '104303', '8594123043034', 'kg', 9800.0);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(44, 4401, 'paprika roční', 'Kristian F1', '104401', '8594123044017', 'kg', 7600.0),
(44, 4402, 'paprika roční', 'Slávy', '104402', '8594123044024', 'kg', 7600.0);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(45, 4501, 'okurka setá', 'Znojemská', '104501', '8594123045014', 'kg', 5200.0),
(45, 4502, 'okurka setá', 'Levina F1', '104502', '8594123045021', 'kg', 5200.0);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(46, 4601, 'salát hlávkový', 'Dětenická atrakce', '104601', '8594123046011', 'kg', 1350.0),
(46, 4602, 'salát hlávkový', 'Máj', '104602', '8594123046028', 'kg', 1350.0);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(47, 4701, 'ředkvička', 'Saxa', '104701', '8594123047018', 'kg', 260.0),
(47, 4702, 'ředkvička', 'Rampouch', '104702', '8594123047025', 'kg', 260.0);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(49, 4901, 'zelí hlávkové bílé', 'Dita', '104901', '8594123049012', 'kg', 980.0),
(49, 4902, 'zelí hlávkové bílé', 'Kamenná hlava', '104902', '8594123049029', 'kg', 980.0);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(61, 6101, 'brambory velmi rané', 'Impala', '106101', '8594123061014', 'kg', 19.5),
(61, 6102, 'brambory velmi rané', 'Bellarosa', '106102', '8594123061021', 'kg', 19.5),
(61, 6103, 'brambory velmi rané', 'Colette', '106103', '8594123061038', 'kg', 19.5);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(62, 6201, 'brambory rané', 'Adéla', '106201', '8594123062011', 'kg', 18.9),
(62, 6202, 'brambory rané', 'Rosara', '106202', '8594123062028', 'kg', 18.9),
(62, 6203, 'brambory rané', 'Marabel', '106203', '8594123062035', 'kg', 18.9);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(63, 6301, 'brambory polorané', 'Belana', '106301', '8594123063018', 'kg', 17.5),
(63, 6302, 'brambory polorané', 'Laura', '106302', '8594123063025', 'kg', 17.5),
(63, 6303, 'brambory polorané', 'Red Anna', '106303', '8594123063032', 'kg', 17.5);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(64, 6401, 'brambory polopozdní', 'Agria', '106401', '8594123064015', 'kg', 16.9),
(64, 6402, 'brambory polopozdní', 'Jelly', '106402', '8594123064022', 'kg', 16.9);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(100, 10001, 'jílek vytrvalý', 'Kentaur', '110001', '8594123100010', 'kg', 79.0),
(100, 10002, 'jílek vytrvalý', 'Jaspis', '110002', '8594123100027', 'kg', 79.0),
(100, 10003, 'jílek vytrvalý', 'Ahoj', '110003', '8594123100034', 'kg', 79.0);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(101, 10101, 'jílek mnohokvětý', 'Jivet', '110101', '8594123101017', 'kg', 62.0),
(101, 10102, 'jílek mnohokvětý', 'Mitos', '110102', '8594123101024', 'kg', 62.0);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(102, 10201, 'kostřava červená', 'Táborská', '110201', '8594123102014', 'kg', 118.0),
(102, 10202, 'kostřava červená', 'Viktorka', '110202', '8594123102021', 'kg', 118.0),
(102, 10203, 'kostřava červená', 'Gondolin', '110203', '8594123102038', 'kg', 118.0);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(103, 10301, 'kostřava luční', 'Otava', '110301', '8594123103011', 'kg', 88.0),
(103, 10302, 'kostřava luční', 'Kolumbus', '110302', '8594123103028', 'kg', 88.0);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(104, 10401, 'kostřava rákosovitá', 'Kora', '110401', '8594123104018', 'kg', 94.0),
(104, 10402, 'kostřava rákosovitá', 'Barolex', '110402', '8594123104025', 'kg', 94.0);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(105, 10501, 'lipnice luční', 'Slezanka', '110501', '8594123105015', 'kg', 169.0),
(105, 10502, 'lipnice luční', 'Balin', '110502', '8594123105022', 'kg', 169.0),
(105, 10503, 'lipnice luční', 'Limousine', '110503', '8594123105039', 'kg', 169.0);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(106, 10601, 'bojínek luční', 'Levočský', '110601', '8594123106012', 'kg', 96.0),
(106, 10602, 'bojínek luční', 'Sobol', '110602', '8594123106029', 'kg', 96.0);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(107, 10701, 'srha laločnatá', 'Vega', '110701', '8594123107019', 'kg', 112.0),
(107, 10702, 'srha laločnatá', 'Padania', '110702', '8594123107026', 'kg', 112.0);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(108, 10801, 'psineček výběžkatý', 'Penncross', '110801', '8594123108016', 'kg', 490.0),
(108, 10802, 'psineček výběžkatý', 'Bengal', '110802', '8594123108023', 'kg', 490.0);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(110, 11001, 'jetel luční', 'Amos', '111001', '8594123110019', 'kg', 139.0),
(110, 11002, 'jetel luční', 'Spurt', '111002', '8594123110026', 'kg', 139.0),
(110, 11003, 'jetel luční', 'Vulkan', '111003', '8594123110033', 'kg', 139.0);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(111, 11101, 'jetel plazivý', 'Huia', '111101', '8594123111016', 'kg', 189.0),
(111, 11102, 'jetel plazivý', 'Rivendel', '111102', '8594123111023', 'kg', 189.0),
(111, 11103, 'jetel plazivý', 'Jura', '111103', '8594123111030', 'kg', 189.0);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(112, 11201, 'vojtěška setá', 'Jarka', '111201', '8594123112013', 'kg', 155.0),
(112, 11202, 'vojtěška setá', 'Hodonínka', '111202', '8594123112020', 'kg', 155.0),
(112, 11203, 'vojtěška setá', 'Pálava', '111203', '8594123112037', 'kg', 155.0);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(113, 11301, 'festulolium', 'Perun', '111301', '8594123113010', 'kg', 84.0),
(113, 11302, 'festulolium', 'Hykor', '111302', '8594123113027', 'kg', 84.0),
(113, 11303, 'festulolium', 'Lofa', '111303', '8594123113034', 'kg', 84.0);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(130, 13001, 'travní směs', 'Parková', '113001', '8594123130017', 'kg', 129.0),
(130, 13002, 'travní směs', 'Sportovní', '113002', '8594123130024', 'kg', 129.0),
(130, 13003, 'travní směs', 'Stínomilná', '113003', '8594123130031', 'kg', 129.0);
insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) values
(131, 13101, 'jetelotravní směs', 'Pastevní', '113101', '8594123131014', 'kg', 98.0),
(131, 13102, 'jetelotravní směs', 'Luční', '113102', '8594123131021', 'kg', 98.0);

-- table: cenikcj
insert into cenikcj (druh, nazevl, nazeva, nazevn, nazevf, nazevs, nazevj) values
(1, 'Triticum aestivum L.', 'Winter wheat', 'Winterweichweizen', 'Blé tendre d''hiver', 'pšenica letná ozimná', ''),
(2, 'Triticum aestivum L.', 'Spring wheat', 'Sommerweichweizen', 'Blé tendre de printemps', 'pšenica letná jarná', ''),
(3, 'Hordeum vulgare L.', 'Winter barley', 'Wintergerste', 'Orge d''hiver', 'jačmeň siaty ozimný', ''),
(4, 'Hordeum vulgare L.', 'Spring barley', 'Sommergerste', 'Orge de printemps', 'jačmeň siaty jarný', ''),
(5, 'Avena sativa L.', 'Oats', 'Saathafer', 'Avoine', 'ovos siaty', ''),
(6, 'Secale cereale L.', 'Winter rye', 'Winterroggen', 'Seigle d''hiver', 'raž siata ozimná', ''),
(7, '×Triticosecale Wittm. ex A. Camus', 'Winter triticale', 'Wintertriticale', 'Triticale d''hiver', 'tritikale ozimné', ''),
(10, 'Zea mays L.', 'Maize', 'Mais', '', 'kukurica siata', ''),
(12, 'Brassica napus L.', 'Winter oilseed rape', 'Winterraps', 'Colza d''hiver', 'repka olejná ozimná', ''),
(13, 'Papaver somniferum L.', 'Poppy', 'Schlafmohn', 'Pavot', 'mak siaty', ''),
(20, 'Pisum sativum L.', 'Field pea', 'Erbse', 'Pois', 'hrach siaty', ''),
(21, 'Glycine max (L.) Merr.', 'Soya bean', 'Sojabohne', 'Soja', 'sója fazuľová', ''),
(40, 'Daucus carota L.', 'Carrot', 'Möhre', 'Carotte', 'mrkva obyčajná', ''),
(41, 'Petroselinum crispum (Mill.) Nyman ex A. W. Hill', 'Root parsley', 'Wurzelpetersilie', 'Persil tubéreux', 'petržlen záhradný koreňový', ''),
(42, 'Allium cepa L.', 'Onion', 'Zwiebel', 'Oignon', 'cibuľa kuchynská', ''),
(43, 'Solanum lycopersicum L.', 'Tomato', 'Tomate', 'Tomate', 'rajčiak jedlý', ''),
(44, 'Capsicum annuum L.', 'Sweet pepper', 'Paprika', 'Poivron', 'paprika ročná', ''),
(45, 'Cucumis sativus L.', 'Cucumber', 'Gurke', 'Concombre', 'uhorka siata', ''),
(46, 'Lactuca sativa L.', 'Lettuce', 'Kopfsalat', 'Laitue pommée', 'šalát siaty hlávkový', ''),
(47, 'Raphanus sativus L. var. sativus', 'Radish', 'Radieschen', 'Radis', 'reďkovka siata', ''),
(49, 'Brassica oleracea L. convar. capitata (L.) Alef. var. alba DC.', 'White cabbage', 'Weißkohl', 'Chou cabus blanc', 'kapusta hlávková biela', ''),
(61, 'Solanum tuberosum L.', 'Potato', 'Kartoffel', 'Pomme de terre', 'zemiak', ''),
(62, 'Solanum tuberosum L.', 'Potato', 'Kartoffel', 'Pomme de terre', 'zemiak', ''),
(63, 'Solanum tuberosum L.', 'Potato', 'Kartoffel', 'Pomme de terre', 'zemiak', ''),
(64, 'Solanum tuberosum L.', 'Potato', 'Kartoffel', 'Pomme de terre', 'zemiak', ''),
(100, 'Lolium perenne L.', 'Perennial ryegrass', 'Deutsches Weidelgras', 'Ray-grass anglais', 'mätonoh trváci', ''),
(101, 'Lolium multiflorum Lam.', 'Italian ryegrass', 'Welsches Weidelgras', 'Ray-grass d''Italie', 'mätonoh mnohokvetý', ''),
(102, 'Festuca rubra L.', 'Red fescue', 'Rotschwingel', 'Fétuque rouge', 'kostrava červená', ''),
(103, 'Festuca pratensis Huds.', 'Meadow fescue', 'Wiesenschwingel', 'Fétuque des prés', 'kostrava lúčna', ''),
(104, 'Festuca arundinacea Schreb.', 'Tall fescue', 'Rohrschwingel', 'Fétuque élevée', 'kostrava trsťovníkovitá', ''),
(105, 'Poa pratensis L.', 'Smooth-stalked meadowgrass', 'Wiesenrispe', 'Pâturin des prés', 'lipnica lúčna', ''),
(106, 'Phleum pratense L.', 'Timothy', 'Wiesenlieschgras', 'Fléole des prés', 'timotejka lúčna', ''),
(107, 'Dactylis glomerata L.', 'Cocksfoot', 'Knaulgras', 'Dactyle aggloméré', 'reznačka laločnatá', ''),
(108, 'Agrostis stolonifera L.', 'Creeping bent', 'Weißes Straußgras', '', 'psinček výbežkatý', ''),
(110, 'Trifolium pratense L.', 'Red clover', 'Rotklee', '', 'ďatelina lúčna', ''),
(111, 'Trifolium repens L.', 'White clover', 'Weißklee', '', 'ďatelina plazivá', ''),
(112, 'Medicago sativa L.', 'Lucerne', 'Luzerne', 'Luzerne', 'lucerna siata', ''),
(113, '×Festulolium Asch. et Graebn.', 'Festulolium', 'Festulolium', 'Festulolium', 'festulolium', ''),
(130, '', 'Grass seed mixture', 'Rasenmischung', 'Mélange de graminées', 'trávna zmes', ''),
(131, '', 'Clover and grass mixture', 'Kleegrasmischung', '', 'ďatelinotrávna miešanka', '');

-- table: moridla
insert into moridla (text, moridlo_1, moridlo_2, moridlo_3, moridlo_4, moridlo_5, mnozs_1, mnozs_2, mnozs_3, mnozs_4, mnozs_5, druhy, ucinne_lat) values
('Vibrance Gold', 'mořidlo Vibrance Gold', '', '', '', '', 2.00, 0.00, 0.00, 0.00, 0.00, '1,2,3,4,6,7', 'difenokonazol, fludioxonil, sedaxan'),
('Celest Trio 060 FS', 'mořidlo Celest Trio 060 FS', '', '', '', '', 1.50, 0.00, 0.00, 0.00, 0.00, '1,2,3,4,5,6,7', 'difenokonazol, fludioxonil, tebukonazol'),
('Redigo Pro 170 FS', 'Redigo Pro 170 FS', '', '', '', '', 0.50, 0.00, 0.00, 0.00, 0.00, '1,2,3,4,5,6,7', 'protiokonazol, tebukonazol'),
('Maxim XL 035 FS', 'mořidlo Maxim XL 035 FS', '', '', '', '', 1.00, 0.00, 0.00, 0.00, 0.00, '10,21', 'fludioxonil, metalaxyl-M'),
('Lumiposa 625 FS + Integral Pro', 'mořidlo Lumiposa 625 FS', 'Integral Pro', '', '', '', 8.00, 16.00, 0.00, 0.00, 0.00, '12', 'kyantraniliprol, Bacillus amyloliquefaciens MBI600'),
('Wakil XL', 'mořidlo Wakil XL', '', '', '', '', 2.00, 0.00, 0.00, 0.00, 0.00, '20', 'cymoxanil, fludioxonil, metalaxyl-M'),
('Monceren 250 FS', 'Monceren 250 FS', '', '', '', '', 0.20, 0.00, 0.00, 0.00, 0.00, '61,62,63,64', 'pencykuron'),
('Maxim 025 FS', 'mořidlo Maxim 025 FS', '', '', '', '', 2.00, 0.00, 0.00, 0.00, 0.00, '', 'fludioxonil');

-- table: pp
insert into pp (podnik, partie, rok, druh, naz_dru, naz_odru, stupen, hmotnost, datum, ico, nazevpodni) values
('0612', '250010101', 2025, 1, 'pšenice ozimá', 'Bohemia', 'C1', 24.000, '2025-08-20', '25746308', 'Semenářství Haná s.r.o.'),
('0612', '250010201', 2025, 1, 'pšenice ozimá', 'Dagmar', 'C2', 18.500, '2025-08-22', '25746308', 'Semenářství Haná s.r.o.'),
('0612', '250010301', 2025, 1, 'pšenice ozimá', 'Julie', 'E', 6.200, '2025-08-25', '25746308', 'Semenářství Haná s.r.o.'),
('0612', '250010601', 2025, 3, 'ječmen ozimý', 'KWS Meridian', 'C1', 15.000, '2025-08-12', '25746308', 'Semenářství Haná s.r.o.'),
('0612', '260010401', 2026, 4, 'ječmen jarní', 'Bojos', 'C1', 20.000, '2026-02-10', '25746308', 'Semenářství Haná s.r.o.'),
('0612', '260010501', 2026, 4, 'ječmen jarní', 'Laudis 550', 'SE', 4.800, '2026-02-12', '25746308', 'Semenářství Haná s.r.o.'),
('0612', '250010701', 2025, 5, 'oves setý', 'Kamil', 'C2', 8.000, '2025-10-02', '25746308', 'Semenářství Haná s.r.o.'),
('1047', '250010101', 2025, 4, 'ječmen jarní', 'Sebastian', 'C2', 12.000, '2025-10-15', '46190830', 'Osiva Lípa a.s.'),
('1047', '250020101', 2025, 12, 'řepka olejka ozimá', 'Rohan', 'C1', 3.500, '2025-07-30', '46190830', 'Osiva Lípa a.s.'),
('1047', '260020201', 2026, 13, 'mák setý', 'Opal', 'C1', 1.200, '2026-01-20', '46190830', 'Osiva Lípa a.s.'),
('0612', '260010801', 2026, 20, 'hrách setý', 'Gambit', 'C1', 10.000, '2026-01-28', '25746308', 'Semenářství Haná s.r.o.'),
('2215', '250005101', 2025, 10, 'kukuřice setá', 'Ronaldinio', 'C1', 2.000, '2025-11-05', '60821477', 'ZD Vysočina Bystřice'),
('2215', '250005201', 2025, 110, 'jetel luční', 'Amos', 'C1', 1.500, '2025-09-18', '60821477', 'ZD Vysočina Bystřice'),
('0612', '250040101', 2025, 62, 'brambory rané', 'Adéla', 'A', 30.000, '2025-10-01', '25746308', 'Semenářství Haná s.r.o.'),
('0612', '250040201', 2025, 61, 'brambory velmi rané', 'Impala', 'SE', 12.000, '2025-10-03', '25746308', 'Semenářství Haná s.r.o.'),
('0612', '250040301', 2025, 64, 'brambory polopozdní', 'Agria', 'E', 22.000, '2025-10-08', '25746308', 'Semenářství Haná s.r.o.'),
('0612', '260040401', 2026, 61, 'brambory velmi rané', 'Bellarosa', 'B', 28.000, '2026-01-15', '25746308', 'Semenářství Haná s.r.o.');

-- table: smesi
insert into smesi (cislodokla, datum, mesic, rok, cinnost, nomenkla, partiecela, smes, druh, naz_dru, naz_odru, nazevosiva, mnozstvi, mj, pr) values
('SM25-0001', '2025-03-18', '03', 2025, 'jiné než pícní využití - trávník', '113001', '25-0612-00301-01', 1, 130, 'travní směs', 'Parková', 'Travní směs Parková', 2500.00, 'kg', 100.00),
('SM25-0001', '2025-03-18', '03', 2025, 'jiné než pícní využití - trávník', '110001', '24-2215-00061-01', 0, 100, 'jílek vytrvalý', 'Kentaur', 'Jílek vytrvalý Kentaur', 500.00, 'kg', 20.00),
('SM25-0001', '2025-03-18', '03', 2025, 'jiné než pícní využití - trávník', '110001', '25-2215-00061-02', 0, 100, 'jílek vytrvalý', 'Kentaur', 'Jílek vytrvalý Kentaur', 250.00, 'kg', 10.00),
('SM25-0001', '2025-03-18', '03', 2025, 'jiné než pícní využití - trávník', '110201', '24-1047-00310-01', 0, 102, 'kostřava červená', 'Táborská', 'Kostřava červená Táborská', 875.00, 'kg', 35.00),
('SM25-0001', '2025-03-18', '03', 2025, 'jiné než pícní využití - trávník', '110501', '24-1047-00311-01', 0, 105, 'lipnice luční', 'Slezanka', 'Lipnice luční Slezanka', 375.00, 'kg', 15.00),
('SM25-0001', '2025-03-18', '03', 2025, 'jiné než pícní využití - trávník', '110401', '25-2215-00062-01', 0, 104, 'kostřava rákosovitá', 'Kora', 'Kostřava rákosovitá Kora', 500.00, 'kg', 20.00);
insert into smesi (cislodokla, datum, mesic, rok, cinnost, nomenkla, partiecela, smes, druh, naz_dru, naz_odru, nazevosiva, mnozstvi, mj, pr) values
('SM25-0002', '2025-04-02', '04', 2025, 'jiné než pícní využití - trávník', '113002', '25-0612-00302-01', 1, 130, 'travní směs', 'Sportovní', 'Travní směs Sportovní', 1000.00, 'kg', 100.00),
('SM25-0002', '2025-04-02', '04', 2025, 'jiné než pícní využití - trávník', '110003', '25-2215-00063-01', 0, 100, 'jílek vytrvalý', 'Ahoj', 'Jílek vytrvalý Ahoj', 166.70, 'kg', 16.67),
('SM25-0002', '2025-04-02', '04', 2025, 'jiné než pícní využití - trávník', '110002', '25-2215-00064-01', 0, 100, 'jílek vytrvalý', 'Jaspis', 'Jílek vytrvalý Jaspis', 333.30, 'kg', 33.33),
('SM25-0002', '2025-04-02', '04', 2025, 'jiné než pícní využití - trávník', '110502', '24-1047-00312-01', 0, 105, 'lipnice luční', 'Balin', 'Lipnice luční Balin', 300.00, 'kg', 30.00),
('SM25-0002', '2025-04-02', '04', 2025, 'jiné než pícní využití - trávník', '110202', '25-1047-00313-01', 0, 102, 'kostřava červená', 'Viktorka', 'Kostřava červená Viktorka', 200.00, 'kg', 20.00);
insert into smesi (cislodokla, datum, mesic, rok, cinnost, nomenkla, partiecela, smes, druh, naz_dru, naz_odru, nazevosiva, mnozstvi, mj, pr) values
('SM26-0003', '2026-02-10', '02', 2026, 'pícní využití', '113101', '26-0612-00303-01', 1, 131, 'jetelotravní směs', 'Pastevní', 'Jetelotravní směs Pastevní', 5000.00, 'kg', 100.00),
('SM26-0003', '2026-02-10', '02', 2026, 'pícní využití', '111001', '25-2215-00052-01', 0, 110, 'jetel luční', 'Amos', 'Jetel luční Amos', 750.00, 'kg', 15.00),
('SM26-0003', '2026-02-10', '02', 2026, 'pícní využití', '111101', '25-1047-00314-01', 0, 111, 'jetel plazivý', 'Huia', 'Jetel plazivý Huia', 500.00, 'kg', 10.00),
('SM26-0003', '2026-02-10', '02', 2026, 'pícní využití', '110001', '25-2215-00061-02', 0, 100, 'jílek vytrvalý', 'Kentaur', 'Jílek vytrvalý Kentaur', 1250.00, 'kg', 25.00),
('SM26-0003', '2026-02-10', '02', 2026, 'pícní využití', '110301', '25-2215-00065-01', 0, 103, 'kostřava luční', 'Otava', 'Kostřava luční Otava', 1000.00, 'kg', 20.00),
('SM26-0003', '2026-02-10', '02', 2026, 'pícní využití', '110601', '25-1047-00315-01', 0, 106, 'bojínek luční', 'Levočský', 'Bojínek luční Levočský', 500.00, 'kg', 10.00),
('SM26-0003', '2026-02-10', '02', 2026, 'pícní využití', '111301', '25-2215-00066-01', 0, 113, 'festulolium', 'Perun', 'Festulolium Perun', 750.00, 'kg', 15.00),
('SM26-0003', '2026-02-10', '02', 2026, 'pícní využití', '110701', '25-2215-00070-01', 0, 107, 'srha laločnatá', 'Vega', 'Srha laločnatá Vega', 250.00, 'kg', 5.00);
insert into smesi (cislodokla, datum, mesic, rok, cinnost, nomenkla, partiecela, smes, druh, naz_dru, naz_odru, nazevosiva, mnozstvi, mj, pr) values
('SM26-0004', '2026-03-05', '03', 2026, 'pícní využití', '113102', '26-0612-00304-01', 1, 131, 'jetelotravní směs', 'Luční', 'Jetelotravní směs Luční', 4000.00, 'kg', 100.00),
('SM26-0004', '2026-03-05', '03', 2026, 'pícní využití', '110101', '25-1047-00320-01', 0, 101, 'jílek mnohokvětý', 'Jivet', 'Jílek mnohokvětý Jivet', 40.00, 'kg', 1.00),
('SM26-0004', '2026-03-05', '03', 2026, 'pícní využití', '110102', '25-1047-00321-01', 0, 101, 'jílek mnohokvětý', 'Mitos', 'Jílek mnohokvětý Mitos', 80.00, 'kg', 2.00),
('SM26-0004', '2026-03-05', '03', 2026, 'pícní využití', '110203', '25-2215-00067-01', 0, 102, 'kostřava červená', 'Gondolin', 'Kostřava červená Gondolin', 120.00, 'kg', 3.00),
('SM26-0004', '2026-03-05', '03', 2026, 'pícní využití', '110302', '25-2215-00068-01', 0, 103, 'kostřava luční', 'Kolumbus', 'Kostřava luční Kolumbus', 160.00, 'kg', 4.00),
('SM26-0004', '2026-03-05', '03', 2026, 'pícní využití', '110402', '25-1047-00322-01', 0, 104, 'kostřava rákosovitá', 'Barolex', 'Kostřava rákosovitá Barolex', 200.00, 'kg', 5.00),
('SM26-0004', '2026-03-05', '03', 2026, 'pícní využití', '110503', '25-1047-00323-01', 0, 105, 'lipnice luční', 'Limousine', 'Lipnice luční Limousine', 240.00, 'kg', 6.00),
('SM26-0004', '2026-03-05', '03', 2026, 'pícní využití', '110602', '25-2215-00069-01', 0, 106, 'bojínek luční', 'Sobol', 'Bojínek luční Sobol', 280.00, 'kg', 7.00),
('SM26-0004', '2026-03-05', '03', 2026, 'pícní využití', '110701', '25-2215-00070-01', 0, 107, 'srha laločnatá', 'Vega', 'Srha laločnatá Vega', 320.00, 'kg', 8.00),
('SM26-0004', '2026-03-05', '03', 2026, 'pícní využití', '110702', '25-1047-00324-01', 0, 107, 'srha laločnatá', 'Padania', 'Srha laločnatá Padania', 360.00, 'kg', 9.00),
('SM26-0004', '2026-03-05', '03', 2026, 'pícní využití', '111002', '25-2215-00071-01', 0, 110, 'jetel luční', 'Spurt', 'Jetel luční Spurt', 400.00, 'kg', 10.00),
('SM26-0004', '2026-03-05', '03', 2026, 'pícní využití', '111102', '25-1047-00325-01', 0, 111, 'jetel plazivý', 'Rivendel', 'Jetel plazivý Rivendel', 440.00, 'kg', 11.00),
('SM26-0004', '2026-03-05', '03', 2026, 'pícní využití', '111201', '25-2215-00072-01', 0, 112, 'vojtěška setá', 'Jarka', 'Vojtěška setá Jarka', 480.00, 'kg', 12.00),
('SM26-0004', '2026-03-05', '03', 2026, 'pícní využití', '111302', '25-1047-00326-01', 0, 113, 'festulolium', 'Hykor', 'Festulolium Hykor', 880.00, 'kg', 22.00);

-- table: skarta
insert into skarta (partiecela, nomenkla, ppohyb, druh, naz_dru, naz_odru, stupen, nazevosiva, vahacelko1, eano1, lomeni, sklad) values
('25-0612-00101-01', '100101', '2025-09-02', 1, 'pšenice ozimá', 'Bohemia', 'C1', 'Pšenice ozimá Bohemia C1, volně', 16.0000, '', 10, '01'),
('25-0612-00101-01', '100101', '2025-09-04', 1, 'pšenice ozimá', 'Bohemia', 'C1', 'Pšenice ozimá Bohemia C1, big bag 500 kg', 8.0000, '8594123901013', 65, '01'),
('25-0612-00102-01', '100102', '2025-09-05', 1, 'pšenice ozimá', 'Dagmar', 'C2', 'Pšenice ozimá Dagmar C2, big bag 500 kg', 18.5000, '8594123901020', 65, '01'),
('25-0612-00103-01', '100103', '2025-09-08', 1, 'pšenice ozimá', 'Julie', 'E', 'Pšenice ozimá Julie E, volně', 6.2000, '', 10, '01'),
('25-0612-00106-01', '100301', '2025-08-28', 3, 'ječmen ozimý', 'KWS Meridian', 'C1', 'Ječmen ozimý KWS Meridian C1, big bag 500 kg', 15.0000, '8594123903017', 65, '01'),
('26-0612-00104-01', '100401', '2026-02-20', 4, 'ječmen jarní', 'Bojos', 'C1', 'Ječmen jarní Bojos C1, big bag 500 kg', 19.0000, '8594123904014', 65, '01'),
('26-0612-00104-01', '100401', '2026-02-20', 4, 'ječmen jarní', 'Bojos', 'C1', 'Ječmen jarní Bojos C1, 25 kg', 1.0000, '8594123004011', 61, '01'),
('26-0612-00105-01', '100402', '2026-02-24', 4, 'ječmen jarní', 'Laudis 550', 'SE', 'Ječmen jarní Laudis 550 SE, volně', 4.8000, '', 10, '01'),
('25-0612-00107-01', '100502', '2025-10-10', 5, 'oves setý', 'Kamil', 'C2', 'Oves setý Kamil C2, big bag 500 kg', 8.0000, '8594123905028', 65, '01'),
('25-1047-00201-01', '101201', '2025-08-05', 12, 'řepka olejka ozimá', 'Rohan', 'C1', 'Řepka olejka ozimá Rohan C1, 10 kg', 3.5000, '8594123912019', 62, '01'),
('26-1047-00202-01', '101301', '2026-01-27', 13, 'mák setý', 'Opal', 'C1', 'Mák setý Opal C1, 25 kg', 1.2000, '8594123013013', 61, '01'),
('26-0612-00108-01', '102003', '2026-02-03', 20, 'hrách setý', 'Gambit', 'C1', 'Hrách setý Gambit C1, big bag 500 kg', 10.0000, '8594123920038', 65, '01'),
('25-2215-00051-01', '101001', '2025-11-12', 10, 'kukuřice setá', 'Ronaldinio', 'C1', 'Kukuřice setá Ronaldinio C1, volně', 2.0000, '', 10, '01'),
('25-0612-00401-01', '106201', '2025-10-06', 62, 'brambory rané', 'Adéla', 'A', 'Brambory rané Adéla A, volně', 30.0000, '', 10, '01'),
('25-0612-00403-01', '106401', '2025-10-14', 64, 'brambory polopozdní', 'Agria', 'E', 'Brambory polopozdní Agria E, volně', 22.0000, '', 10, '01'),
('25-0612-00301-01', '113001', '2025-03-20', 130, 'travní směs', 'Parková', '', 'Travní směs Parková, 25 kg', 0.5000, '8594123130017', 61, '01'),
('25-0612-00301-01', '113001', '2025-03-20', 130, 'travní směs', 'Parková', '', 'Travní směs Parková, big bag 500 kg', 2.0000, '8594123930013', 65, '01'),
('25-0612-00302-01', '113002', '2025-04-04', 130, 'travní směs', 'Sportovní', '', 'Travní směs Sportovní, 25 kg', 1.0000, '8594123130024', 61, '01'),
('26-0612-00303-01', '113101', '2026-02-12', 131, 'jetelotravní směs', 'Pastevní', '', 'Jetelotravní směs Pastevní, big bag 500 kg', 4.5000, '8594123931010', 65, '01'),
('26-0612-00303-01', '113101', '2026-02-12', 131, 'jetelotravní směs', 'Pastevní', '', 'Jetelotravní směs Pastevní, volně', 0.5000, '', 10, '01'),
('26-0612-00304-01', '113102', '2026-03-09', 131, 'jetelotravní směs', 'Luční', '', 'Jetelotravní směs Luční, big bag 500 kg', 2.0000, '8594123931027', 65, '01'),
('26-0612-00304-01', '113102', '2026-03-09', 131, 'jetelotravní směs', 'Luční', '', 'Jetelotravní směs Luční, 25 kg', 0.5000, '8594123131021', 61, '01'),
('19-0612-00105-01', '100201', '2020-03-10', 2, 'pšenice jarní', 'Septima', 'C1', 'Pšenice jarní Septima C1, big bag 500 kg', 9.0000, '8594123902010', 65, '01');
