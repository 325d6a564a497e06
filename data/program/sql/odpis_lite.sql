-- Liquidation record: labels of one print batch that were destroyed.
-- The program puts the batch's print time, the first and the last number and the
-- reason into this script as quoted values before it runs it. The labels stay in
-- their batch, so the number series keeps no gap; each becomes a liquidated label
-- with the reason as its note.
update nnavesky_tisk
   set odruda = 'likvidace návìsky', text_jt = %duvod%
 where tisk = %tisk%
   and cast(ccislo as integer) between cast(%prvni% as integer) and cast(%posledni% as integer);
