CREATE TABLE `nnavesky_vzory_ver` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `verze` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250;
