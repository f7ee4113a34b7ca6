<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>AlarmTexts</name>
    <message>
        <source>Active sensor shorted</source>
        <translation>Sensore attivo in cortocircuito</translation>
    </message>
    <message>
        <source>Balancing error</source>
        <translation>Errore di equilibratura</translation>
    </message>
    <message>
        <source>Balancing time exceeded</source>
        <translation>Tempo di equilibratura superato</translation>
    </message>
    <message>
        <source>Balancing head error</source>
        <translation>Errore della testa di equilibratura</translation>
    </message>
    <message>
        <source>Balancing run ended in an error</source>
        <translation>Ciclo di equilibratura terminato con errore</translation>
    </message>
    <message>
        <source>Speed measurement error</source>
        <translation>Errore nella misura della velocità</translation>
    </message>
    <message>
        <source>Speed limit 1 exceeded</source>
        <translation>Limite di velocità 1 superato</translation>
    </message>
    <message>
        <source>Speed limit 2 exceeded</source>
        <translation>Limite di velocità 2 superato</translation>
    </message>
    <message>
        <source>Speed sensor failure</source>
        <translation>Guasto del sensore di velocità</translation>
    </message>
    <message>
        <source>Balancing system control fault</source>
        <translation>Guasto del controllo di sistema (equilibratura)</translation>
    </message>
    <message>
        <source>Unbalance measurement error</source>
        <translation>Errore nella misura dello squilibrio</translation>
    </message>
    <message>
        <source>Unbalance limit 1 exceeded</source>
        <translation>Limite di squilibrio 1 superato</translation>
    </message>
    <message>
        <source>Unbalance limit 2 exceeded</source>
        <translation>Limite di squilibrio 2 superato</translation>
    </message>
    <message>
        <source>Unbalance sensor failure</source>
        <translation>Guasto del sensore di squilibrio</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>Connessione persa</translation>
    </message>
    <message>
        <source>No data from the unit</source>
        <translation>Nessun dato dall&apos;unità</translation>
    </message>
    <message>
        <source>AE sensor 1 error</source>
        <translation>Errore sensore AE 1</translation>
    </message>
    <message>
        <source>AE sensor 1 shorted</source>
        <translation>Sensore AE 1 in cortocircuito</translation>
    </message>
    <message>
        <source>AE sensor 2 error</source>
        <translation>Errore sensore AE 2</translation>
    </message>
    <message>
        <source>AE sensor 2 shorted</source>
        <translation>Sensore AE 2 in cortocircuito</translation>
    </message>
    <message>
        <source>Crash limit exceeded</source>
        <translation>Limite di collisione superato</translation>
    </message>
    <message>
        <source>Limit exceeded</source>
        <translation>Limite superato</translation>
    </message>
    <message>
        <source>Monitoring system control fault</source>
        <translation>Guasto del controllo di sistema (monitoraggio)</translation>
    </message>
    <message>
        <source>Voltage input 1 fault</source>
        <translation>Guasto ingresso di tensione 1</translation>
    </message>
    <message>
        <source>Voltage input 2 fault</source>
        <translation>Guasto ingresso di tensione 2</translation>
    </message>
    <message>
        <source>Voltage input 3 fault</source>
        <translation>Guasto ingresso di tensione 3</translation>
    </message>
    <message>
        <source>Voltage input 4 fault</source>
        <translation>Guasto ingresso di tensione 4</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>connesso</translation>
    </message>
    <message>
        <source>connecting</source>
        <translation>connessione in corso</translation>
    </message>
    <message>
        <source>connection lost</source>
        <translation>connessione persa</translation>
    </message>
    <message>
        <source>disconnected</source>
        <translation>disconnesso</translation>
    </message>
    <message>
        <source>Supervision data export cancelled</source>
        <translation>Esportazione dei dati di supervisione annullata</translation>
    </message>
    <message>
        <source>Supervision data export failed</source>
        <translation>Esportazione dei dati di supervisione non riuscita</translation>
    </message>
    <message>
        <source>Supervision data exported</source>
        <translation>Dati di supervisione esportati</translation>
    </message>
</context>
<context>
    <name>OrvaOcxClass</name>
    <message>
        <source>OrvaOcx</source>
        <translation>OrvaOcx</translation>
    </message>
</context>
<context>
    <name>StatusKeyTexts</name>
    <message>
        <source>Unbalance sensor failure</source>
        <translation>Guasto del sensore di squilibrio</translation>
    </message>
    <message>
        <source>Active unbalance sensor shorted</source>
        <translation>Sensore di squilibrio attivo in cortocircuito</translation>
    </message>
    <message>
        <source>Unbalance sensor briefly overdriven</source>
        <translation>Sensore di squilibrio brevemente in sovraccarico</translation>
    </message>
    <message>
        <source>Unbalance sensor overdriven for a long time</source>
        <translation>Sensore di squilibrio in sovraccarico prolungato</translation>
    </message>
    <message>
        <source>Unbalance limit 1 exceeded</source>
        <translation>Limite di squilibrio 1 superato</translation>
    </message>
    <message>
        <source>Unbalance limit 2 exceeded</source>
        <translation>Limite di squilibrio 2 superato</translation>
    </message>
    <message>
        <source>Speed sensor failure</source>
        <translation>Guasto del sensore di velocità</translation>
    </message>
    <message>
        <source>Speed briefly out of lock</source>
        <translation>Velocità brevemente fuori sincronismo</translation>
    </message>
    <message>
        <source>Sync marker passed</source>
        <translation>Marcatore di sincronismo superato</translation>
    </message>
    <message>
        <source>Speed limit 1 exceeded</source>
        <translation>Limite di velocità 1 superato</translation>
    </message>
    <message>
        <source>Speed limit 2 exceeded</source>
        <translation>Limite di velocità 2 superato</translation>
    </message>
    <message>
        <source>Balancing head without error</source>
        <translation>Testa di equilibratura senza errori</translation>
    </message>
    <message>
        <source>No communication with the balancing head&apos;s sender</source>
        <translation>Nessuna comunicazione con il trasmettitore della testa di equilibratura</translation>
    </message>
    <message>
        <source>Short circuit in the transmitter unit</source>
        <translation>Cortocircuito nell&apos;unità di trasmissione</translation>
    </message>
    <message>
        <source>No communication with the receiver board</source>
        <translation>Nessuna comunicazione con la scheda ricevitore</translation>
    </message>
    <message>
        <source>No communication with the sensor ring of motor 1</source>
        <translation>Nessuna comunicazione con l&apos;anello sensore del motore 1</translation>
    </message>
    <message>
        <source>No communication with the sensor ring of motor 2</source>
        <translation>Nessuna comunicazione con l&apos;anello sensore del motore 2</translation>
    </message>
    <message>
        <source>Balancing head movement error</source>
        <translation>Errore di movimento della testa di equilibratura</translation>
    </message>
    <message>
        <source>Movement error of motor 1</source>
        <translation>Errore di movimento del motore 1</translation>
    </message>
    <message>
        <source>Movement error of motor 2</source>
        <translation>Errore di movimento del motore 2</translation>
    </message>
    <message>
        <source>Neutral position not possible</source>
        <translation>Posizione neutra non possibile</translation>
    </message>
    <message>
        <source>Neutral position not reached in time</source>
        <translation>Posizione neutra non raggiunta in tempo</translation>
    </message>
    <message>
        <source>Balancing strategy not supported</source>
        <translation>Strategia di equilibratura non supportata</translation>
    </message>
    <message>
        <source>Speed unstable</source>
        <translation>Velocità instabile</translation>
    </message>
    <message>
        <source>Balancing time exceeded</source>
        <translation>Tempo di equilibratura superato</translation>
    </message>
    <message>
        <source>Unbalance increases</source>
        <translation>Lo squilibrio aumenta</translation>
    </message>
    <message>
        <source>Accepted unbalance enlargement exceeded</source>
        <translation>Aumento ammesso dello squilibrio superato</translation>
    </message>
    <message>
        <source>Speed out of lock for a long time</source>
        <translation>Velocità fuori sincronismo a lungo</translation>
    </message>
    <message>
        <source>Weights too light</source>
        <translation>Pesi troppo leggeri</translation>
    </message>
    <message>
        <source>Test unbalance is zero</source>
        <translation>Lo squilibrio di prova è nullo</translation>
    </message>
    <message>
        <source>Determinant is zero</source>
        <translation>Il determinante è nullo</translation>
    </message>
    <message>
        <source>Turn-off threshold reached</source>
        <translation>Soglia di spegnimento raggiunta</translation>
    </message>
    <message>
        <source>Speed too high</source>
        <translation>Velocità troppo alta</translation>
    </message>
    <message>
        <source>Internal speed not allowed</source>
        <translation>Velocità interna non ammessa</translation>
    </message>
    <message>
        <source>Speed divider invalid</source>
        <translation>Divisore di velocità non valido</translation>
    </message>
    <message>
        <source>Internal time limit exceeded</source>
        <translation>Limite di tempo interno superato</translation>
    </message>
    <message>
        <source>Too many tries for minimization</source>
        <translation>Troppi tentativi di minimizzazione</translation>
    </message>
    <message>
        <source>%1 (plane %2)</source>
        <translation>%1 (piano %2)</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::AccessLevelPage</name>
    <message>
        <source>Access level</source>
        <translation>Livello di accesso</translation>
    </message>
    <message>
        <source>Change access level</source>
        <translation>Cambia livello di accesso</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Log in</source>
        <translation>Accedi</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Assistenza</translation>
    </message>
    <message>
        <source>Service password</source>
        <translation>Password assistenza</translation>
    </message>
    <message>
        <source>Service login</source>
        <translation>Accesso assistenza</translation>
    </message>
    <message>
        <source>Leave service mode</source>
        <translation>Esci dalla modalità assistenza</translation>
    </message>
    <message>
        <source>Change password</source>
        <translation>Cambia password</translation>
    </message>
    <message>
        <source>Old password</source>
        <translation>Vecchia password</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Nuova password</translation>
    </message>
    <message>
        <source>Repeat new password</source>
        <translation>Ripeti la nuova password</translation>
    </message>
    <message>
        <source>Start-up</source>
        <translation>Avvio</translation>
    </message>
    <message>
        <source>Ask for password after start-up</source>
        <translation>Chiedi la password dopo l&apos;avvio</translation>
    </message>
    <message>
        <source>Wrong password</source>
        <translation>Password errata</translation>
    </message>
    <message>
        <source>Password changed</source>
        <translation>Password modificata</translation>
    </message>
    <message>
        <source>The new passwords do not match</source>
        <translation>Le nuove password non coincidono</translation>
    </message>
    <message>
        <source>Access level: %1</source>
        <translation>Livello di accesso: %1</translation>
    </message>
    <message>
        <source>Passwords are set, but the panel still starts at Administrator, so anyone who starts it may change everything.</source>
        <translation>Le password sono impostate, ma il pannello si avvia ancora come Amministratore: chiunque lo avvii può modificare tutto.</translation>
    </message>
    <message>
        <source>Start at Operator</source>
        <translation>Avvia come Operatore</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::AlarmIndicator</name>
    <message>
        <source>Alarms: %1</source>
        <translation>Allarmi: %1</translation>
    </message>
    <message>
        <source>No alarms</source>
        <translation>Nessun allarme</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::AlarmListDialog</name>
    <message>
        <source>Alarms</source>
        <translation>Allarmi</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Ora</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unità</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Allarme</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valore</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Acknowledge</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>Acknowledge all</source>
        <translation>Conferma tutti</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>All units</source>
        <translation>Tutte le unità</translation>
    </message>
    <message>
        <source>cleared</source>
        <translation>rientrato</translation>
    </message>
    <message>
        <source>active</source>
        <translation>attivo</translation>
    </message>
    <message>
        <source>acknowledged by %1</source>
        <translation>confermato da %1</translation>
    </message>
    <message>
        <source>unacknowledged</source>
        <translation>non confermato</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::BalancingPage</name>
    <message>
        <source>Balancing</source>
        <translation>Equilibratura</translation>
    </message>
    <message>
        <source>This unit has no balancing function.</source>
        <translation>Questa unità non ha la funzione di equilibratura.</translation>
    </message>
    <message>
        <source>bad</source>
        <translation>guasto</translation>
    </message>
    <message>
        <source>good</source>
        <translation>buono</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>Valori</translation>
    </message>
    <message>
        <source>Plane %1</source>
        <translation>Piano %1</translation>
    </message>
    <message>
        <source>Rotation speed [1/min]</source>
        <translation>Velocità di rotazione [1/min]</translation>
    </message>
    <message>
        <source>Unbalance</source>
        <translation>Squilibrio</translation>
    </message>
    <message>
        <source>System control</source>
        <translation>Controllo di sistema</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Module state</source>
        <translation>Stato del modulo</translation>
    </message>
    <message>
        <source>Set in use</source>
        <translation>Set attivo</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numero</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Switch set</source>
        <translation>Cambia set</translation>
    </message>
    <message>
        <source>Manual balancing…</source>
        <translation>Equilibratura manuale…</translation>
    </message>
    <message>
        <source>No answer from the unit to the switch to set %1</source>
        <translation>Nessuna risposta dell&apos;unità al cambio al set %1</translation>
    </message>
    <message>
        <source>The unit refused the switch to set %1</source>
        <translation>L&apos;unità ha rifiutato il cambio al set %1</translation>
    </message>
    <message>
        <source>Switch the balancing of %1 to set %2?</source>
        <translation>Passare l&apos;equilibratura di %1 al set %2?</translation>
    </message>
    <message>
        <source>Switch to set %1 not sent: the unit is not connected</source>
        <translation>Cambio al set %1 non inviato: l&apos;unità non è connessa</translation>
    </message>
    <message>
        <source>Switching to set %1 ...</source>
        <translation>Cambio al set %1 ...</translation>
    </message>
    <message>
        <source>Set %1 is in use</source>
        <translation>Il set %1 è in uso</translation>
    </message>
    <message>
        <source>No answer from the unit to the run command</source>
        <translation>Nessuna risposta dell&apos;unità al comando di equilibratura</translation>
    </message>
    <message>
        <source>Automatic balancing ended, reading the result ...</source>
        <translation>Equilibratura automatica terminata, lettura del risultato ...</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Inattivo</translation>
    </message>
    <message>
        <source>Automatic balancing</source>
        <translation>Equilibratura automatica</translation>
    </message>
    <message>
        <source>Manual control</source>
        <translation>Comando manuale</translation>
    </message>
    <message>
        <source>Sender diagnosis</source>
        <translation>Diagnosi del trasmettitore</translation>
    </message>
    <message>
        <source>Manual balancing</source>
        <translation>Equilibratura manuale</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Prova</translation>
    </message>
    <message>
        <source>Starting up</source>
        <translation>Avvio in corso</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Sconosciuto</translation>
    </message>
    <message>
        <source>Start of automatic balancing not sent: the unit is not connected</source>
        <translation>Avvio dell&apos;equilibratura automatica non inviato: l&apos;unità non è connessa</translation>
    </message>
    <message>
        <source>Stop of automatic balancing not sent: the unit is not connected</source>
        <translation>Arresto dell&apos;equilibratura automatica non inviato: l&apos;unità non è connessa</translation>
    </message>
    <message>
        <source>Starting automatic balancing ...</source>
        <translation>Avvio dell&apos;equilibratura automatica ...</translation>
    </message>
    <message>
        <source>Stopping automatic balancing ...</source>
        <translation>Arresto dell&apos;equilibratura automatica ...</translation>
    </message>
    <message>
        <source>Automatic balancing running for %1 s: plane 1 %2, plane 2 %3</source>
        <translation>Equilibratura automatica in corso da %1 s: piano 1 %2, piano 2 %3</translation>
    </message>
    <message>
        <source>Automatic balancing ended: %1</source>
        <translation>Equilibratura automatica terminata: %1</translation>
    </message>
    <message>
        <source>%1 (plane %2)</source>
        <translation>%1 (piano %2)</translation>
    </message>
    <message>
        <source>unbalance sensor failure</source>
        <translation>guasto del sensore di squilibrio</translation>
    </message>
    <message>
        <source>rotation speed failure</source>
        <translation>guasto della velocità di rotazione</translation>
    </message>
    <message>
        <source>balancing head failure</source>
        <translation>guasto della testa di equilibratura</translation>
    </message>
    <message>
        <source>balancing strategy failure</source>
        <translation>errore della strategia di equilibratura</translation>
    </message>
    <message>
        <source>sensor overdrive</source>
        <translation>sensore in sovraccarico</translation>
    </message>
    <message>
        <source>out of lock</source>
        <translation>sincronismo perso</translation>
    </message>
    <message>
        <source>Target reached</source>
        <translation>Obiettivo raggiunto</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Arrestata</translation>
    </message>
    <message>
        <source>ended by the balancing strategy</source>
        <translation>terminata dalla strategia di equilibratura</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Errore: %1</translation>
    </message>
    <message>
        <source>No run since the unit started</source>
        <translation>Nessun ciclo dall&apos;avvio dell&apos;unità</translation>
    </message>
    <message>
        <source>Plane %1: %2 → %3</source>
        <translation>Piano %1: %2 → %3</translation>
    </message>
    <message>
        <source>Duration: %1 s</source>
        <translation>Durata: %1 s</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>Ampiezza</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angolo</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arresta</translation>
    </message>
    <message>
        <source>Limit %1</source>
        <translation>Limite %1</translation>
    </message>
    <message>
        <source>Plane %1 limit %2</source>
        <translation>Piano %1 limite %2</translation>
    </message>
    <message>
        <source>Unbalance plane %1</source>
        <translation>Squilibrio piano %1</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::JournalView</name>
    <message>
        <source>Alarm raised</source>
        <translation>Allarme sorto</translation>
    </message>
    <message>
        <source>Alarm cleared</source>
        <translation>Allarme rientrato</translation>
    </message>
    <message>
        <source>Alarm acknowledged</source>
        <translation>Allarme confermato</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Connessione</translation>
    </message>
    <message>
        <source>Set switch</source>
        <translation>Cambio set</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Comando</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Esportazione</translation>
    </message>
    <message>
        <source>Export events</source>
        <translation>Esporta eventi</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>File CSV (*.csv)</translation>
    </message>
    <message>
        <source>The events could not be exported: %1</source>
        <translation>Impossibile esportare gli eventi: %1</translation>
    </message>
    <message>
        <source>Current unit</source>
        <translation>Unità corrente</translation>
    </message>
    <message>
        <source>All units</source>
        <translation>Tutte le unità</translation>
    </message>
    <message>
        <source>All events</source>
        <translation>Tutti gli eventi</translation>
    </message>
    <message>
        <source>Last hour</source>
        <translation>Ultima ora</translation>
    </message>
    <message>
        <source>Last 24 hours</source>
        <translation>Ultime 24 ore</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation>Ultimi 7 giorni</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tutti</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Altri</translation>
    </message>
    <message>
        <source>Export CSV ...</source>
        <translation>Esporta CSV ...</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Ora</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unità</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Evento</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Testo</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Dettaglio</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valore</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::ManualBalancingGuide</name>
    <message>
        <source>Plane %1 · weight %2 at %3°</source>
        <translation>Piano %1 · peso %2 a %3°</translation>
    </message>
    <message>
        <source>Plane %1 · %2 g screw (%3) in hole %4</source>
        <translation>Piano %1 · vite da %2 g (%3) nel foro %4</translation>
    </message>
    <message>
        <source>Plane %1 · %2 g screw in hole %3</source>
        <translation>Piano %1 · vite da %2 g nel foro %3</translation>
    </message>
    <message>
        <source>Plane %1 · position %2</source>
        <translation>Piano %1 · posizione %2</translation>
    </message>
    <message>
        <source>Manual balancing</source>
        <translation>Equilibratura manuale</translation>
    </message>
    <message>
        <source>You may not view manual balancing.</source>
        <translation>Non è consentito visualizzare l&apos;equilibratura manuale.</translation>
    </message>
    <message>
        <source>The unit is not in manual balancing. &quot;Switch to manual balancing&quot; starts it.</source>
        <translation>L&apos;unità non è in equilibratura manuale. &quot;Passa all&apos;equilibratura manuale&quot; la avvia.</translation>
    </message>
    <message>
        <source>The unit is busy in another mode (module state %1).</source>
        <translation>L&apos;unità è occupata in un&apos;altra modalità (stato del modulo %1).</translation>
    </message>
    <message>
        <source>Initial position</source>
        <translation>Posizione iniziale</translation>
    </message>
    <message>
        <source>Test weight plane %1</source>
        <translation>Peso di prova piano %1</translation>
    </message>
    <message>
        <source>Compensation</source>
        <translation>Compensazione</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Conclusione</translation>
    </message>
    <message>
        <source>Check weights</source>
        <translation>Controlla pesi</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Misura</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Reading the unit&apos;s manual-balancing settings…</source>
        <translation>Lettura delle impostazioni di equilibratura manuale dell&apos;unità…</translation>
    </message>
    <message>
        <source>Choose pre-balancing (new calibration) or re-balancing (calibration of %1).</source>
        <translation>Scegliere la pre-equilibratura (nuova calibrazione) o la ri-equilibratura (calibrazione del %1).</translation>
    </message>
    <message>
        <source>Choose pre-balancing (new calibration); there is no calibration to re-balance from.</source>
        <translation>Scegliere la pre-equilibratura (nuova calibrazione); non esiste una calibrazione da cui ri-equilibrare.</translation>
    </message>
    <message>
        <source>Fit the weights as listed, then Next starts the spindle.</source>
        <translation>Montare i pesi come elencato; poi Avanti avvia il mandrino.</translation>
    </message>
    <message>
        <source>The initial run is measured. Next proposes the test weight for plane 1.</source>
        <translation>La corsa iniziale è misurata. Avanti propone il peso di prova per il piano 1.</translation>
    </message>
    <message>
        <source>Spindle starting - %1 of %2 rpm</source>
        <translation>Avvio mandrino - %1 di %2 giri/min</translation>
    </message>
    <message>
        <source>Measuring - keep the spindle running (%1 s)</source>
        <translation>Misura in corso - mantenere il mandrino in rotazione (%1 s)</translation>
    </message>
    <message>
        <source>Fit the test weight for plane %1 as listed; only plane %1 may be moved. Then press Next.</source>
        <translation>Montare il peso di prova per il piano %1 come elencato; si può modificare solo il piano %1. Poi premere Avanti.</translation>
    </message>
    <message>
        <source>Stop the spindle and fit the weights as listed, then press Next.</source>
        <translation>Arrestare il mandrino e montare i pesi come elencato, poi premere Avanti.</translation>
    </message>
    <message>
        <source>Stop the spindle, then press Next.</source>
        <translation>Arrestare il mandrino, poi premere Avanti.</translation>
    </message>
    <message>
        <source>Fit the compensation as listed, then press Next.</source>
        <translation>Montare la compensazione come elencato, poi premere Avanti.</translation>
    </message>
    <message>
        <source>Plane %1: required capacity %2 %</source>
        <translation>Piano %1: capacità richiesta %2 %</translation>
    </message>
    <message>
        <source>Plane %1: residual %2 µm, target %3 µm</source>
        <translation>Piano %1: residuo %2 µm, obiettivo %3 µm</translation>
    </message>
    <message>
        <source>Target reached - Save and exit</source>
        <translation>Obiettivo raggiunto - Salva ed esci</translation>
    </message>
    <message>
        <source>Not reached yet - Next starts another round</source>
        <translation>Non ancora raggiunto - Avanti avvia un altro giro</translation>
    </message>
    <message>
        <source>Check that the weights sit as listed, or apply the last cycle&apos;s positions. Then press Next.</source>
        <translation>Verificare che i pesi siano montati come elencato, oppure applicare le posizioni dell&apos;ultimo ciclo. Poi premere Avanti.</translation>
    </message>
    <message>
        <source>Manual balancing stopped with an error. Cancel ends it.</source>
        <translation>L&apos;equilibratura manuale si è fermata per un errore. Annulla la termina.</translation>
    </message>
    <message>
        <source>The unit reports an unknown state (%1).</source>
        <translation>L&apos;unità segnala uno stato sconosciuto (%1).</translation>
    </message>
    <message>
        <source>Plane %1 · unchanged</source>
        <translation>Piano %1 · invariato</translation>
    </message>
    <message>
        <source>The spindle is out of lock.</source>
        <translation>Il mandrino è fuori aggancio.</translation>
    </message>
    <message>
        <source>The test weight on plane %1 is too light.</source>
        <translation>Il peso di prova sul piano %1 è troppo leggero.</translation>
    </message>
    <message>
        <source>The weights on plane %1 are too light.</source>
        <translation>I pesi sul piano %1 sono troppo leggeri.</translation>
    </message>
    <message>
        <source>Plane %1: missing %2 % of the required capacity</source>
        <translation>Piano %1: manca il %2 % della capacità richiesta</translation>
    </message>
    <message>
        <source>The unit reports an error without a reason.</source>
        <translation>L&apos;unità segnala un errore senza motivo.</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::ManualBalancingPage</name>
    <message>
        <source>Switch to manual balancing</source>
        <translation>Passa all&apos;equilibratura manuale</translation>
    </message>
    <message>
        <source>Start pre-balancing</source>
        <translation>Avvia pre-equilibratura</translation>
    </message>
    <message>
        <source>Start re-balancing</source>
        <translation>Avvia ri-equilibratura</translation>
    </message>
    <message>
        <source>Apply positions from last cycle</source>
        <translation>Applica posizioni dell&apos;ultimo ciclo</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Avanti</translation>
    </message>
    <message>
        <source>Check weights</source>
        <translation>Controlla pesi</translation>
    </message>
    <message>
        <source>Save and exit</source>
        <translation>Salva ed esci</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Leave manual balancing</source>
        <translation>Esci dall&apos;equilibratura manuale</translation>
    </message>
    <message>
        <source>Manual balancing</source>
        <translation>Equilibratura manuale</translation>
    </message>
    <message>
        <source>The unit refused the positions.</source>
        <translation>L&apos;unità ha rifiutato le posizioni.</translation>
    </message>
    <message>
        <source>Reading the settings failed</source>
        <translation>Lettura delle impostazioni non riuscita</translation>
    </message>
    <message>
        <source>The unit did not take the settings</source>
        <translation>L&apos;unità non ha accettato le impostazioni</translation>
    </message>
    <message>
        <source>Reading the current settings failed</source>
        <translation>Lettura delle impostazioni correnti non riuscita</translation>
    </message>
    <message>
        <source>Switching the settings failed</source>
        <translation>Cambio delle impostazioni non riuscito</translation>
    </message>
    <message>
        <source>Changing the settings failed</source>
        <translation>Modifica delle impostazioni non riuscita</translation>
    </message>
    <message>
        <source>Reading the calibration failed</source>
        <translation>Lettura della calibrazione non riuscita</translation>
    </message>
    <message>
        <source>Reading the screw lists failed</source>
        <translation>Lettura degli elenchi viti non riuscita</translation>
    </message>
    <message>
        <source>Reading a screw list failed</source>
        <translation>Lettura di un elenco viti non riuscita</translation>
    </message>
    <message>
        <source>Reading the test weight lists failed</source>
        <translation>Lettura degli elenchi pesi di prova non riuscita</translation>
    </message>
    <message>
        <source>Reading a test weight list failed</source>
        <translation>Lettura di un elenco pesi di prova non riuscita</translation>
    </message>
    <message>
        <source>Reading the last cycle&apos;s positions failed</source>
        <translation>Lettura delle posizioni dell&apos;ultimo ciclo non riuscita</translation>
    </message>
    <message>
        <source>This unit has no balancing function.</source>
        <translation>Questa unità non ha la funzione di equilibratura.</translation>
    </message>
    <message>
        <source>Connection lost - the guide resumes when the unit is back.</source>
        <translation>Connessione persa - la guida riprende quando l&apos;unità torna disponibile.</translation>
    </message>
    <message>
        <source>The unit&apos;s manual-balancing settings could not be read.</source>
        <translation>Non è stato possibile leggere le impostazioni di equilibratura manuale dell&apos;unità.</translation>
    </message>
    <message>
        <source>Abort manual balancing? Nothing is saved.</source>
        <translation>Interrompere l&apos;equilibratura manuale? Non viene salvato nulla.</translation>
    </message>
    <message>
        <source>Not sent - the unit is not connected.</source>
        <translation>Non inviato - l&apos;unità non è connessa.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The unit did not accept &quot;%1&quot; in step &quot;%2&quot;.</source>
        <translation>L&apos;unità non ha accettato «%1» nel passo «%2».</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Riprova</translation>
    </message>
    <message>
        <source>Weights after this step</source>
        <translation>Pesi dopo questo passo</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::ManualBalancingPolarView</name>
    <message>
        <source>Inside: the measured vibration of plane %1. Ring: the rotor, 0 mark at the top.</source>
        <translation>Interno: la vibrazione misurata del piano %1. Anello: il rotore, tacca 0 in alto.</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::ManualBalancingSettingsDialog</name>
    <message>
        <source>Manual-balancing settings</source>
        <translation>Impostazioni di equilibratura manuale</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::ManualBalancingSettingsPanel</name>
    <message>
        <source>Settings %1 &quot;%2&quot; - %3</source>
        <translation>Impostazioni %1 «%2» - %3</translation>
    </message>
    <message>
        <source>two-plane balancing</source>
        <translation>equilibratura a due piani</translation>
    </message>
    <message>
        <source>single-plane balancing</source>
        <translation>equilibratura a un piano</translation>
    </message>
    <message>
        <source>Plane %1: screws in %2 holes, target %3 µm, screw list &quot;%4&quot;</source>
        <translation>Piano %1: viti in %2 fori, obiettivo %3 µm, elenco viti «%4»</translation>
    </message>
    <message>
        <source>Plane %1: two weights, target %2 µm, test weight list &quot;%3&quot;</source>
        <translation>Piano %1: due pesi, obiettivo %2 µm, elenco pesi di prova «%3»</translation>
    </message>
    <message>
        <source>Calibrated on %1 at %2, %3 rpm</source>
        <translation>Calibrato il %1 alle %2, %3 giri/min</translation>
    </message>
    <message>
        <source>Not calibrated</source>
        <translation>Non calibrato</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>Cambia</translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation>Modifica…</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::MonitoringControl</name>
    <message>
        <source>No answer from the unit</source>
        <translation>Nessuna risposta dall&apos;unità</translation>
    </message>
    <message>
        <source>The unit refused the switch to set %1</source>
        <translation>L&apos;unità ha rifiutato il cambio al set %1</translation>
    </message>
    <message>
        <source>Stop supervision</source>
        <translation>Arresta la sorveglianza</translation>
    </message>
    <message>
        <source>Start supervision</source>
        <translation>Avvia la sorveglianza</translation>
    </message>
    <message>
        <source>Switch set</source>
        <translation>Cambia set</translation>
    </message>
    <message>
        <source>Switch the monitoring of %1, module %2, to set %3?</source>
        <translation>Passare la sorveglianza di %1, modulo %2, al set %3?</translation>
    </message>
    <message>
        <source>Switch to set %1 not sent: the unit is not connected</source>
        <translation>Cambio al set %1 non inviato: l&apos;unità non è connessa</translation>
    </message>
    <message>
        <source>Switching to set %1 ...</source>
        <translation>Cambio al set %1 ...</translation>
    </message>
    <message>
        <source>Start of supervision not sent: the unit is not connected</source>
        <translation>Avvio della sorveglianza non inviato: l&apos;unità non è connessa</translation>
    </message>
    <message>
        <source>Stop of supervision not sent: the unit is not connected</source>
        <translation>Arresto della sorveglianza non inviato: l&apos;unità non è connessa</translation>
    </message>
    <message>
        <source>Starting supervision ...</source>
        <translation>Avvio della sorveglianza ...</translation>
    </message>
    <message>
        <source>Stopping supervision ...</source>
        <translation>Arresto della sorveglianza ...</translation>
    </message>
    <message>
        <source>Set %1 is in use</source>
        <translation>Il set %1 è in uso</translation>
    </message>
    <message>
        <source>The unit refused to start supervision</source>
        <translation>L&apos;unità ha rifiutato di avviare la sorveglianza</translation>
    </message>
    <message>
        <source>The unit refused to stop supervision</source>
        <translation>L&apos;unità ha rifiutato di arrestare la sorveglianza</translation>
    </message>
    <message>
        <source>Supervision started</source>
        <translation>Sorveglianza avviata</translation>
    </message>
    <message>
        <source>Supervision stopped</source>
        <translation>Sorveglianza arrestata</translation>
    </message>
    <message>
        <source>Supervision control</source>
        <translation>Controllo della sorveglianza</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::MonitoringPage</name>
    <message>
        <source>Monitoring</source>
        <translation>Monitoraggio</translation>
    </message>
    <message>
        <source>AE</source>
        <translation>AE</translation>
    </message>
    <message>
        <source>Crash</source>
        <translation>Crash</translation>
    </message>
    <message>
        <source>This unit has no monitoring function.</source>
        <translation>Questa unità non ha la funzione di monitoraggio.</translation>
    </message>
    <message>
        <source>started</source>
        <translation>avviato</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>arrestato</translation>
    </message>
    <message>
        <source>Crash limit</source>
        <translation>Limite crash</translation>
    </message>
    <message>
        <source>Crash limit exceeded</source>
        <translation>Limite crash superato</translation>
    </message>
    <message>
        <source>Crash limit: %1 %</source>
        <translation>Limite crash: %1 %</translation>
    </message>
    <message>
        <source>Limit %1 &quot;%2&quot; exceeded</source>
        <translation>Limite %1 &quot;%2&quot; superato</translation>
    </message>
    <message>
        <source>Limit %1 &quot;%2&quot;: %3 %</source>
        <translation>Limite %1 &quot;%2&quot;: %3 %</translation>
    </message>
    <message>
        <source>none</source>
        <translation>nessuno</translation>
    </message>
    <message>
        <source>shorted</source>
        <translation>in cortocircuito</translation>
    </message>
    <message>
        <source>sensor error</source>
        <translation>errore sensore</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>bad</source>
        <translation>guasto</translation>
    </message>
    <message>
        <source>good</source>
        <translation>buono</translation>
    </message>
    <message>
        <source>error</source>
        <translation>errore</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>Module 1</source>
        <translation>Modulo 1</translation>
    </message>
    <message>
        <source>Module 2</source>
        <translation>Modulo 2</translation>
    </message>
    <message>
        <source>Span</source>
        <translation>Intervallo</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Supervision</source>
        <translation>Supervisione</translation>
    </message>
    <message>
        <source>Active set</source>
        <translation>Set attivo</translation>
    </message>
    <message>
        <source>Set name</source>
        <translation>Nome del set</translation>
    </message>
    <message>
        <source>Limits</source>
        <translation>Limiti</translation>
    </message>
    <message>
        <source>Voltage channels</source>
        <translation>Canali di tensione</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Canale</translation>
    </message>
    <message>
        <source>Amplification</source>
        <translation>Amplificazione</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valore</translation>
    </message>
    <message>
        <source>Voltage %1</source>
        <translation>Tensione %1</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Errori</translation>
    </message>
    <message>
        <source>AE channel %1</source>
        <translation>Canale AE %1</translation>
    </message>
    <message>
        <source>System control</source>
        <translation>Controllo di sistema</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Riprendi</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Export view</source>
        <translation>Esporta vista</translation>
    </message>
    <message>
        <source>The view could not be exported: %1</source>
        <translation>Impossibile esportare la vista: %1</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>Immagini PNG (*.png)</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Scala</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>While paused, the mouse wheel and the arrow keys scroll through the last 10 minutes.</source>
        <translation>In pausa, la rotella del mouse e i tasti freccia scorrono gli ultimi 10 minuti.</translation>
    </message>
    <message>
        <source>Reset view</source>
        <translation>Ripristina vista</translation>
    </message>
    <message>
        <source>%1 · crossings: %2</source>
        <translation>%1 · superamenti: %2</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Configurazione</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Calibrazione</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Bloccato</translation>
    </message>
    <message>
        <source>Unknown (%1)</source>
        <translation>Sconosciuto (%1)</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::ORVAWidget</name>
    <message>
        <source>No unit</source>
        <translation>Nessuna unità</translation>
    </message>
    <message>
        <source>Switch language</source>
        <translation>Cambia lingua</translation>
    </message>
    <message>
        <source>The settings file could not be read. It was kept as %1; default settings are in use.</source>
        <translation>Impossibile leggere il file delle impostazioni. È stato conservato come %1; sono in uso le impostazioni predefinite.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>no data for %1 s</source>
        <translation>nessun dato da %1 s</translation>
    </message>
    <message>
        <source>The settings folder of the installation cannot be written; your settings are kept in %1.</source>
        <translation>La cartella delle impostazioni dell&apos;installazione non è scrivibile; le impostazioni sono salvate in %1.</translation>
    </message>
    <message>
        <source>The settings could not be written to %1; changes are lost when the panel closes.</source>
        <translation>Impossibile scrivere le impostazioni in %1; le modifiche andranno perse alla chiusura del pannello.</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::PanelPage</name>
    <message>
        <source>No unit selected - choose one on the Units page</source>
        <translation>Nessuna unità selezionata - sceglierne una nella pagina Unità</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::PanelStatusBar</name>
    <message>
        <source>measuring data rate…</source>
        <translation>misurazione della velocità dati…</translation>
    </message>
    <message>
        <source>%1 datagrams/s</source>
        <translation>%1 datagrammi/s</translation>
    </message>
    <message>
        <source>no data</source>
        <translation>nessun dato</translation>
    </message>
    <message>
        <source>last data %1 s ago</source>
        <translation>ultimi dati %1 s fa</translation>
    </message>
    <message numerus="yes">
        <source>%1 (back to %2 after %n min without use)</source>
        <translation>
            <numerusform>%1 (torna a %2 dopo %n min di inattività)</numerusform>
            <numerusform>%1 (torna a %2 dopo %n min di inattività)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::PolarPlot</name>
    <message>
        <source>Plane %1: %2 at %3</source>
        <translation>Piano %1: %2 a %3</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::ReflectableForm</name>
    <message>
        <source>%1 takes at most %2 bytes (%3 now).</source>
        <translation>%1 può contenere al massimo %2 byte (ora %3).</translation>
    </message>
    <message>
        <source>%1 needs at least %2 bytes.</source>
        <translation>%1 richiede almeno %2 byte.</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::RightsDialog</name>
    <message>
        <source>Wrong password</source>
        <translation>Password errata</translation>
    </message>
    <message>
        <source>Access level</source>
        <translation>Livello di accesso</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::StaleValuesBar</name>
    <message>
        <source>No data for %1 s - the faded values are the last received</source>
        <translation>Nessun dato da %1 s - i valori sbiaditi sono gli ultimi ricevuti</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::SupervisionExport</name>
    <message>
        <source>Export supervision data</source>
        <translation>Esporta dati di supervisione</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>File di testo (*.txt)</translation>
    </message>
    <message>
        <source>Writing the supervision data ...</source>
        <translation>Scrittura dei dati di supervisione ...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Supervision data written to %1: %2 samples</source>
        <translation>Dati di supervisione scritti in %1: %2 campioni</translation>
    </message>
    <message>
        <source>Export cancelled: %1 was not written</source>
        <translation>Esportazione annullata: %1 non è stato scritto</translation>
    </message>
    <message>
        <source>The supervision data could not be written to %1: %2</source>
        <translation>Impossibile scrivere i dati di supervisione in %1: %2</translation>
    </message>
    <message>
        <source>Export supervision data ...</source>
        <translation>Esporta dati di supervisione ...</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::TrendChart</name>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>now</source>
        <translation>adesso</translation>
    </message>
    <message>
        <source>-%1 s</source>
        <translation>-%1 s</translation>
    </message>
    <message>
        <source>%1 (%2 %)</source>
        <translation>%1 (%2 %)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>Impossibile scrivere %1: %2</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::UnitListModel</name>
    <message>
        <source>not connected</source>
        <translation>non connesso</translation>
    </message>
    <message>
        <source>disconnected</source>
        <translation>disconnesso</translation>
    </message>
    <message>
        <source>connection lost - reconnecting</source>
        <translation>connessione persa - riconnessione in corso</translation>
    </message>
    <message>
        <source>connecting</source>
        <translation>connessione in corso</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>connesso</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>sì</translation>
    </message>
    <message>
        <source>no</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>Indirizzo IP</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Numero di serie</translation>
    </message>
    <message>
        <source>Bundle version</source>
        <translation>Versione bundle</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Alive</source>
        <translation>Segnale di vita</translation>
    </message>
    <message>
        <source>Panel lock</source>
        <translation>Blocco pannello</translation>
    </message>
    <message>
        <source>In use</source>
        <translation>In uso</translation>
    </message>
    <message>
        <source>no data</source>
        <translation>nessun dato</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::UnitLogModel</name>
    <message>
        <source>Received</source>
        <translation>Ricevuto</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Livello</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Messaggio</translation>
    </message>
    <message>
        <source>TRACE</source>
        <translation>TRACCIA</translation>
    </message>
    <message>
        <source>DEBUG</source>
        <translation>DEBUG</translation>
    </message>
    <message>
        <source>INFO</source>
        <translation>INFO</translation>
    </message>
    <message>
        <source>WARN</source>
        <translation>AVVISO</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ERRORE</translation>
    </message>
    <message>
        <source>FATAL</source>
        <translation>FATALE</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::UnitLogPage</name>
    <message>
        <source>Unit log</source>
        <translation>Registro unità</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Cancella</translation>
    </message>
    <message>
        <source>Lowest level shown</source>
        <translation>Livello minimo visualizzato</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Eventi</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::UnitsPage</name>
    <message>
        <source>Units</source>
        <translation>Unità</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connetti</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnetti</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Mostra</translation>
    </message>
    <message>
        <source>Search now</source>
        <translation>Cerca ora</translation>
    </message>
    <message>
        <source>Searching for units…</source>
        <translation>Ricerca unità in corso…</translation>
    </message>
    <message>
        <source>No units found - check the network or press Search now</source>
        <translation>Nessuna unità trovata - controllare la rete o premere Cerca ora</translation>
    </message>
    <message>
        <source>Connect all</source>
        <translation>Connetti tutte</translation>
    </message>
    <message>
        <source>Filter by name, address, type or serial number</source>
        <translation>Filtra per nome, indirizzo, tipo o numero di serie</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::WeightPositionsEditor</name>
    <message>
        <source>Plane %1</source>
        <translation>Piano %1</translation>
    </message>
    <message>
        <source>hole </source>
        <translation>foro </translation>
    </message>
    <message>
        <source>°</source>
        <translation>°</translation>
    </message>
    <message>
        <source>%1 g</source>
        <translation>%1 g</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Screw %1</source>
        <translation>Vite %1</translation>
    </message>
    <message>
        <source>Weight %1</source>
        <translation>Peso %1</translation>
    </message>
    <message>
        <source>Add screw</source>
        <translation>Aggiungi vite</translation>
    </message>
    <message>
        <source>Add weight</source>
        <translation>Aggiungi peso</translation>
    </message>
    <message>
        <source>Position %1 on plane %2 is not valid</source>
        <translation>La posizione %1 sul piano %2 non è valida</translation>
    </message>
    <message>
        <source>The weights on plane %1 overlap (less than %2° apart)</source>
        <translation>I pesi sul piano %1 si sovrappongono (distanza inferiore a %2°)</translation>
    </message>
    <message>
        <source>Only the test weights of plane %1 may be changed now</source>
        <translation>Ora si possono modificare solo i pesi di prova del piano %1</translation>
    </message>
    <message>
        <source>Plane %1 needs exactly two weights</source>
        <translation>Il piano %1 richiede esattamente due pesi</translation>
    </message>
    <message>
        <source>Wrong kind of position for plane %1</source>
        <translation>Tipo di posizione errato per il piano %1</translation>
    </message>
    <message>
        <source>A %1 g screw is not in the screw list of plane %2</source>
        <translation>Una vite da %1 g non è nell&apos;elenco viti del piano %2</translation>
    </message>
    <message>
        <source>The positions on plane %1 are not valid (code %2)</source>
        <translation>Le posizioni sul piano %1 non sono valide (codice %2)</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::configuration::DeviceSettingsWidget</name>
    <message>
        <source>Connect</source>
        <translation>Connetti</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnetti</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>No unit selected</source>
        <translation>Nessuna unità selezionata</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Article number</source>
        <translation>Codice articolo</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Numero di serie</translation>
    </message>
    <message>
        <source>Bundle version</source>
        <translation>Versione bundle</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>Indirizzo IP</translation>
    </message>
    <message>
        <source>MAC address</source>
        <translation>Indirizzo MAC</translation>
    </message>
    <message>
        <source>Panel lock</source>
        <translation>Blocco pannello</translation>
    </message>
    <message>
        <source>locked</source>
        <translation>bloccato</translation>
    </message>
    <message>
        <source>free</source>
        <translation>libero</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::configuration::ViewSelectionWidget</name>
    <message>
        <source>Units</source>
        <translation>Unità</translation>
    </message>
    <message>
        <source>Balancing</source>
        <translation>Equilibratura</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>Monitoraggio</translation>
    </message>
    <message>
        <source>Unit log</source>
        <translation>Registro unità</translation>
    </message>
    <message>
        <source>Access level</source>
        <translation>Livello di accesso</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pagine</translation>
    </message>
    <message>
        <source>Manual balancing</source>
        <translation>Equilibratura manuale</translation>
    </message>
</context>
</TS>
