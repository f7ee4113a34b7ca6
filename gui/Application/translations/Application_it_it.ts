<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>common_messages::balancing::CBalAdditionalIdentification</name>
    <message>
        <source>not available</source>
        <translation>non disponibile</translation>
    </message>
</context>
<context>
    <name>common_messages::balancing::CBalIdentification</name>
    <message>
        <source>not loaded yet</source>
        <translation>non ancora caricato</translation>
    </message>
</context>
<context>
    <name>common_messages::monitoring::CMonitoringSet</name>
    <message>
        <source>MODULE_INVALID</source>
        <translation>Modulo non valido</translation>
    </message>
    <message>
        <source>MODULE1</source>
        <translation>Modulo 1</translation>
    </message>
    <message>
        <source>MODULE2</source>
        <translation>Modulo 2</translation>
    </message>
</context>
<context>
    <name>manual_balancing::CPlaneSettings</name>
    <message>
        <source>compensationMethod</source>
        <translation>Metodo di compensazione</translation>
    </message>
    <message>
        <source>targetUnbalance</source>
        <translation>Squilibrio obiettivo</translation>
    </message>
    <message>
        <source>weightCompensationSettings</source>
        <translation>Compensazione con pesi</translation>
    </message>
    <message>
        <source>screwCompensationSettings</source>
        <translation>Compensazione con viti</translation>
    </message>
    <message>
        <source>eWeightCompensation</source>
        <translation>Pesi</translation>
    </message>
    <message>
        <source>eScrewCompensation</source>
        <translation>Viti</translation>
    </message>
    <message>
        <source>eDrillCompensation</source>
        <translation>Foratura</translation>
    </message>
    <message>
        <source>eUnknownCompensation</source>
        <translation>Sconosciuto</translation>
    </message>
</context>
<context>
    <name>manual_balancing::CScrewCompensationSettings</name>
    <message>
        <source>compensationMethod</source>
        <translation>Metodo di compensazione</translation>
    </message>
    <message>
        <source>numberOfHoles</source>
        <translation>Numero di fori</translation>
    </message>
    <message>
        <source>numberOfScrews</source>
        <translation>Numero di viti</translation>
    </message>
    <message>
        <source>scalingDirection</source>
        <translation>Direzione di conteggio</translation>
    </message>
    <message>
        <source>screwListIdIndex</source>
        <translation>Elenco viti</translation>
    </message>
    <message>
        <source>eClockwise</source>
        <translation>Senso orario</translation>
    </message>
    <message>
        <source>eCounterClockwise</source>
        <translation>Senso antiorario</translation>
    </message>
    <message>
        <source>eWeightCompensation</source>
        <translation>Pesi</translation>
    </message>
    <message>
        <source>eScrewCompensation</source>
        <translation>Viti</translation>
    </message>
    <message>
        <source>eDrillCompensation</source>
        <translation>Foratura</translation>
    </message>
    <message>
        <source>eUnknownCompensation</source>
        <translation>Sconosciuto</translation>
    </message>
</context>
<context>
    <name>manual_balancing::CSettings</name>
    <message>
        <source>Parameter</source>
        <translation>Parametro</translation>
    </message>
    <message>
        <source>id</source>
        <translation>Numero</translation>
    </message>
    <message>
        <source>name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>balancingMethod</source>
        <translation>Metodo di equilibratura</translation>
    </message>
    <message>
        <source>calibrationDate</source>
        <translation>Data di calibrazione</translation>
    </message>
    <message>
        <source>calibrationTime</source>
        <translation>Ora di calibrazione</translation>
    </message>
    <message>
        <source>calibratedRotationSpeed</source>
        <translation>Velocità di calibrazione</translation>
    </message>
    <message>
        <source>rotationDirection</source>
        <translation>Senso di rotazione</translation>
    </message>
    <message>
        <source>rotationSpeedTolerance</source>
        <translation>Tolleranza di velocità</translation>
    </message>
    <message>
        <source>measurementTime</source>
        <translation>Tempo di misura</translation>
    </message>
    <message>
        <source>settingsPlane1</source>
        <translation>Piano 1</translation>
    </message>
    <message>
        <source>settingsPlane2</source>
        <translation>Piano 2</translation>
    </message>
    <message>
        <source>eWeightCompensation</source>
        <translation>Pesi</translation>
    </message>
    <message>
        <source>eScrewCompensation</source>
        <translation>Viti</translation>
    </message>
    <message>
        <source>eDrillCompensation</source>
        <translation>Foratura</translation>
    </message>
    <message>
        <source>eUnknownCompensation</source>
        <translation>Sconosciuto</translation>
    </message>
    <message>
        <source>eSinglePlaneBalancing</source>
        <translation>Equilibratura su un piano</translation>
    </message>
    <message>
        <source>eTwoPlaneBalancing</source>
        <translation>Equilibratura su due piani</translation>
    </message>
    <message>
        <source>eUnknownBalancing</source>
        <translation>Sconosciuto</translation>
    </message>
    <message>
        <source>eClockwise</source>
        <translation>Senso orario</translation>
    </message>
    <message>
        <source>eCounterClockwise</source>
        <translation>Senso antiorario</translation>
    </message>
</context>
<context>
    <name>manual_balancing::CWeightCompensationSettings</name>
    <message>
        <source>compensationMethod</source>
        <translation>Metodo di compensazione</translation>
    </message>
    <message>
        <source>angleCoveredByWeight</source>
        <translation>Angolo coperto da un peso</translation>
    </message>
    <message>
        <source>scalingDirection</source>
        <translation>Direzione di conteggio</translation>
    </message>
    <message>
        <source>testUnbalanceDeltaListIdIndex</source>
        <translation>Elenco squilibri di prova</translation>
    </message>
    <message>
        <source>eClockwise</source>
        <translation>Senso orario</translation>
    </message>
    <message>
        <source>eCounterClockwise</source>
        <translation>Senso antiorario</translation>
    </message>
    <message>
        <source>eWeightCompensation</source>
        <translation>Pesi</translation>
    </message>
    <message>
        <source>eScrewCompensation</source>
        <translation>Viti</translation>
    </message>
    <message>
        <source>eDrillCompensation</source>
        <translation>Foratura</translation>
    </message>
    <message>
        <source>eUnknownCompensation</source>
        <translation>Sconosciuto</translation>
    </message>
</context>
<context>
    <name>quorix::Application::DataMonitoringModule</name>
    <message>
        <source>No supervision data has been recorded</source>
        <translation>Nessun dato di supervisione registrato</translation>
    </message>
</context>
<context>
    <name>quorix::Application::DataMonitoringModuleDataExporter</name>
    <message>
        <source>The file is not open for writing</source>
        <translation>Il file non è aperto in scrittura</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Annullato</translation>
    </message>
</context>
<context>
    <name>quorix::Application::RightsManager</name>
    <message>
        <source>Operator</source>
        <translation>Operatore</translation>
    </message>
    <message>
        <source>Expert</source>
        <translation>Esperto</translation>
    </message>
    <message>
        <source>Administrator</source>
        <translation>Amministratore</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Assistenza</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Sviluppatore</translation>
    </message>
    <message>
        <source>Observer</source>
        <translation>Osservatore</translation>
    </message>
</context>
</TS>
