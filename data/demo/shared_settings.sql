-- Settings row of workstation "00" of the demo producer (the pattern copied to new workstations).
UPDATE nnavesky_nast SET regcislo = '1234', zemevyroby = 'Česká republika', czbio = '001',
  vynechat_osivo = '59-70,129-140', druhy_brambory = '60-69', druhy_smesi = '130-139', druhy_rlp = '61-64',
  email_ukzuz = 'navesky@example.cz',
  text_gen = 'Geneticky modifikovaná odrůda', text_obb = 'Obal bezpečný', text_obn = 'Obal nebezpečný - osivo mořeno',
  text_obv = 'Vratný obal', text_obz = ''
WHERE pc = '00';
